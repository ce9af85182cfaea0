#pragma once
// The comms thread: a QThread with its own event loop in which the link stack runs. Requests
// reach it as queued calls carrying their own copy of the data; replies, link notifications,
// aborts and faults go back to the client as queued calls on the client's thread. Neither
// side ever waits for the other.

#include "platform/SerialPort.h"
#include "radio/link/CallerLink.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"

#include <QPointer>
#include <QThread>

#include <functional>
#include <mutex>
#include <string>

namespace radio {

class CCommsWnd;

// The client's end, called on the thread of the context object given to the comms thread.
class CommsClient {
 public:
  virtual ~CommsClient() = default;
  // Every block from the comms thread; `sender` is where requests go (see PsDecodeReply).
  virtual void OnCommsBlock(CommsChannel* sender, const CommsRequestBlock& block) = 0;
  // A fault of the link layers, to be shown in a system-modal box.
  virtual void OnCommsFault(const std::string& title, const std::string& text) = 0;
  // The serial port could not be opened, and why.
  virtual void OnPortOpenFailed(const std::string& reason) = 0;
};

class CCommsWinThread final : public QThread, public CommsChannel {
 public:
  // deviceForPort maps the port number of an open request to a device path.
  CCommsWinThread(QObject* clientContext, CommsClient& client,
                  std::function<std::string(int)> deviceForPort = platform::SerialDeviceForPort);
  ~CCommsWinThread() override;

  // Starts the thread; once its comms object exists it sends the client the handshake.
  void OnStartComms();
  // Ends the thread's event loop; the link is closed on the way out.
  void StopComms();

  bool PostRequest(CommsRequestBlock block) override;

  // Progress of the running transfer (total 100, done 100 when there is none).
  void CommsGetProgress(std::uint32_t& total, std::uint32_t& done);

  // How long a request waits for its reply (kReplyTimeoutMs); tests shorten it. A request
  // posted after the change waits that long.
  void SetReplyTimeout(int milliseconds);
  // How long a silent radio keeps its link (kDpActivityTicks); tests shorten it.
  void SetSilenceTimeout(int milliseconds);

 protected:
  void run() override;

 private:
  class ClientSink;

  QPointer<QObject> m_clientContext;
  CommsClient& m_client;
  std::function<std::string(int)> m_deviceForPort;
  std::mutex m_mutex;
  CCommsWnd* m_wnd = nullptr;
  int m_replyTimeoutMs = kReplyTimeoutMs;
  int m_silenceTimeoutMs = 0;  // 0: the link's own
};

}  // namespace radio
