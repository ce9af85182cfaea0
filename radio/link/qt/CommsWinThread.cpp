#include "radio/link/qt/CommsWinThread.h"

#include "radio/link/qt/CommsWnd.h"

#include <QMetaObject>

namespace radio {

// Hands everything the bridge sends to the client over to the client's thread.
class CCommsWinThread::ClientSink final : public CommsClientSink {
 public:
  ClientSink(CCommsWinThread& thread) : thread_(thread) {}

  void DeliverReply(CommsRequestBlock block) override {
    Post([channel = static_cast<CommsChannel*>(&thread_),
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
    QObject* context = thread_.clientContext_.data();
    if (!context) return;
    CommsClient* client = &thread_.client_;
    QMetaObject::invokeMethod(
        context, [client, call = std::move(call)] { call(*client); }, Qt::QueuedConnection);
  }

  CCommsWinThread& thread_;
};

CCommsWinThread::CCommsWinThread(QObject* clientContext, CommsClient& client,
                                 std::function<std::string(int)> deviceForPort)
    : clientContext_(clientContext), client_(client), deviceForPort_(std::move(deviceForPort)) {}

CCommsWinThread::~CCommsWinThread() { StopComms(); }

void CCommsWinThread::OnStartComms() {
  if (!isRunning()) start();
}

void CCommsWinThread::StopComms() {
  quit();
  wait();
}

void CCommsWinThread::run() {
  ClientSink sink(*this);
  {
    CCommsWnd wnd(sink, deviceForPort_);
    {
      std::lock_guard lock(mutex_);
      wnd.SetReplyTimeout(replyTimeoutMs_);
      wnd_ = &wnd;
    }
    wnd.Handshake();
    exec();
    {
      std::lock_guard lock(mutex_);
      wnd_ = nullptr;
    }
    wnd.ExitInstance();
  }
}

bool CCommsWinThread::PostRequest(CommsRequestBlock block) {
  std::lock_guard lock(mutex_);
  if (!wnd_) return false;
  CCommsWnd* wnd = wnd_;
  return QMetaObject::invokeMethod(
      wnd, [wnd, block = std::move(block)] { wnd->OnCopyData(block); }, Qt::QueuedConnection);
}

void CCommsWinThread::SetReplyTimeout(int milliseconds) {
  std::lock_guard lock(mutex_);
  replyTimeoutMs_ = milliseconds;
  if (CCommsWnd* wnd = wnd_)
    QMetaObject::invokeMethod(
        wnd, [wnd, milliseconds] { wnd->SetReplyTimeout(milliseconds); }, Qt::QueuedConnection);
}

void CCommsWinThread::CommsGetProgress(std::uint32_t& total, std::uint32_t& done) {
  std::lock_guard lock(mutex_);
  total = done = 100;
  if (wnd_) wnd_->Transactions().TnGetProgress(total, done);
}

}  // namespace radio
