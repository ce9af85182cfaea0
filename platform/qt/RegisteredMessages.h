#pragma once
// Registered window messages: a message name ("TrelmaCommsControl", ...) becomes a number
// that is the same for every caller in the process, and posting one is a queued event that the
// receiver handles in its event loop, after the events already waiting.

#include <QEvent>
#include <QObject>
#include <string>

namespace platform::qt {

// The message number of `name`, registering it on first use; 0 when no number is left.
// Safe to call from any thread.
int RegisterMessage(const std::string& name);

// The name a message number was registered with, or "" for a number that was never given out.
std::string RegisteredMessageName(int id);

// A posted registered message with its two arguments.
class RegisteredMessageEvent : public QEvent {
 public:
  RegisteredMessageEvent(int id, quintptr wParam, qintptr lParam);
  int Id() const { return static_cast<int>(type()); }
  quintptr WParam() const { return m_wParam; }
  qintptr LParam() const { return m_lParam; }

 private:
  quintptr m_wParam;
  qintptr m_lParam;
};

// Queues message `id` for `target`. False for a null target or a number that was not
// registered.
bool PostRegisteredMessage(QObject* target, int id, quintptr wParam = 0, qintptr lParam = 0);

// The registered message carried by `event`, or null for any other event.
const RegisteredMessageEvent* AsRegisteredMessage(const QEvent* event);

}  // namespace platform::qt
