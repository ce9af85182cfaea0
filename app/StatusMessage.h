#pragma once
// What the main window's message pane shows. A message for the user about what they did (a
// value refused, or set to its default because its control cannot mend it) stays until the
// user does something else: the commits that follow in the same action (the rest of a page's
// check, the next page's opening) do not wipe it, and while a page holds the user on a refused
// value its message stays whatever else happens. The messages of one action make one list, so
// that a value refused after others were set to their defaults does not hide those. The radio
// link's and operations' messages show when no such message stands; one that comes meanwhile
// waits until the user's message is taken away.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CStatusMessage {
 public:
  explicit CStatusMessage(std::function<void(const std::string&)> show) : m_show(std::move(show)) {}

  // A message for the user; "" takes the user's message away once the user has acted since.
  void ShowUserMessage(const std::string& text);
  // What the radio link or a radio operation reports ("" when it has nothing more to say).
  void ShowRadioMessage(const std::string& text);
  // A page holds the user on a refused value (the main frame's parameter-error flag). The
  // message of a hold has done its work once the hold ends: "" then takes it away.
  void SetPageHolds(bool holds);
  // The user pressed a key or a mouse button.
  void UserActed() { m_userActed = true; }

  const std::string& Shown() const { return m_shown; }

 private:
  void Show(const std::string& text);
  // A hold's message stands while the hold lasts, whatever the user does; any other message
  // for the user until the user has acted since.
  bool UserMessageStands() const {
    if (!m_userMessage) return false;
    return m_heldMessage ? m_pageHolds : !m_userActed;
  }

  std::function<void(const std::string&)> m_show;
  std::string m_shown;
  std::vector<std::string> m_actionMessages;  // the user's messages since the user last acted
  bool m_userMessage = false;                 // what is shown is a message for the user
  bool m_heldMessage = false;                 // a page held the user on the value it names
  bool m_userActed = true;
  bool m_pageHolds = false;
  std::optional<std::string> m_waitingRadioMessage;
};
