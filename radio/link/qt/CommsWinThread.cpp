/*
 * Runs the link stack on a thread of its own and carries calls over the thread border in both
 * directions. run builds the CCommsWnd on the new thread, publishes it through m_wnd, sends the
 * handshake and stays in the event loop until StopComms ends it. Requests and timeouts go in as
 * calls queued to that object; replies and faults come out through ClientSink, queued to the
 * client's context object. m_mutex guards m_wnd and both timeouts, so m_wnd is used from other
 * threads only with the lock held.
 */
#include "radio/link/qt/CommsWinThread.h"

#include "radio/link/qt/CommsWnd.h"

#include <QMetaObject>

namespace radio {

// Hands everything the bridge sends to the client over to the client's thread.
class CCommsWinThread::ClientSink final : public CommsClientSink {
 public:
  ClientSink(CCommsWinThread& thread) : m_thread(thread) {}

  void DeliverReply(CommsRequestBlock block) override {
    Post([channel = static_cast<CommsChannel*>(&m_thread),
          block = std::move(block)](CommsClient& client) { client.OnCommsBlock(channel, block); });
  }
  void ShowCommsFault(const std::string& title, const std::string& text) override {
    Post([title, text](CommsClient& client) { client.OnCommsFault(title, text); });
  }
  void ReportOpenFailure(const std::string& reason) override {
    Post([reason](CommsClient& client) { client.OnPortOpenFailed(reason); });
  }

 private:
  template <typename Call>
  void Post(Call call) {
    // With the context object gone the call is dropped. Qt also discards calls still queued to it
    // when it is destroyed, so the client has to live at least as long as its context.
    QObject* context = m_thread.m_clientContext.data();
    if (!context) return;
    CommsClient* client = &m_thread.m_client;
    QMetaObject::invokeMethod(
        context, [client, call = std::move(call)] { call(*client); }, Qt::QueuedConnection);
  }

  CCommsWinThread& m_thread;
};

CCommsWinThread::CCommsWinThread(QObject* clientContext, CommsClient& client,
                                 std::function<std::string(int)> deviceForPort)
    : m_clientContext(clientContext), m_client(client), m_deviceForPort(std::move(deviceForPort)) {}

CCommsWinThread::~CCommsWinThread() { StopComms(); }

void CCommsWinThread::OnStartComms() {
  if (!isRunning()) start();
}

// Returns only when run has finished, which the destructor relies on: run uses members of this
// object up to its end.
void CCommsWinThread::StopComms() {
  quit();
  wait();
}

void CCommsWinThread::run() {
  ClientSink sink(*this);
  {
    CCommsWnd wnd(sink, m_deviceForPort);
    {
      std::lock_guard lock(m_mutex);
      wnd.SetReplyTimeout(m_replyTimeoutMs);
      if (m_silenceTimeoutMs > 0) wnd.SetSilenceTimeout(m_silenceTimeoutMs);
      m_wnd = &wnd;
    }
    wnd.Handshake();
    exec();
    {
      // Cleared before the link closes and wnd is destroyed: a PostRequest that comes later finds
      // null and returns false instead of queuing to a dying object.
      std::lock_guard lock(m_mutex);
      m_wnd = nullptr;
    }
    wnd.ExitInstance();
  }
}

bool CCommsWinThread::PostRequest(CommsRequestBlock block) {
  std::lock_guard lock(m_mutex);
  if (!m_wnd) return false;
  CCommsWnd* wnd = m_wnd;
  return QMetaObject::invokeMethod(
      wnd, [wnd, block = std::move(block)] { wnd->OnCopyData(block); }, Qt::QueuedConnection);
}

void CCommsWinThread::SetReplyTimeout(int milliseconds) {
  std::lock_guard lock(m_mutex);
  m_replyTimeoutMs = milliseconds;
  if (CCommsWnd* wnd = m_wnd)
    QMetaObject::invokeMethod(
        wnd, [wnd, milliseconds] { wnd->SetReplyTimeout(milliseconds); }, Qt::QueuedConnection);
}

void CCommsWinThread::SetSilenceTimeout(int milliseconds) {
  std::lock_guard lock(m_mutex);
  m_silenceTimeoutMs = milliseconds;
  if (CCommsWnd* wnd = m_wnd)
    QMetaObject::invokeMethod(
        wnd, [wnd, milliseconds] { wnd->SetSilenceTimeout(milliseconds); }, Qt::QueuedConnection);
}

void CCommsWinThread::CommsGetProgress(std::uint32_t& total, std::uint32_t& done) {
  std::lock_guard lock(m_mutex);
  // Set first, so that a caller sees a finished transfer (100 of 100) while no comms object
  // exists.
  total = done = 100;
  if (m_wnd) m_wnd->Transactions().TnGetProgress(total, done);
}

}  // namespace radio
