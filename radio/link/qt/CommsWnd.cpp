#include "radio/link/qt/CommsWnd.h"

namespace radio {

CCommsWnd::CCommsWnd(CommsClientSink& client, std::function<std::string(int)> deviceForPort)
    : link_(port_, clock_, std::move(deviceForPort)),
      replyTimer_([this] { bridge_.Transactions().TnOnTimer(); }),
      bridge_(link_, *this, replyTimer_, client) {
  tick_.setTimerType(Qt::PreciseTimer);
  tick_.setInterval(kDpTickMs);
  QObject::connect(&tick_, &QTimer::timeout, this, [this] { link_.DpTick(); });
  tick_.start();
}

CCommsWnd::~CCommsWnd() { link_.DpClose(); }

int CCommsWnd::OnCopyData(const CommsRequestBlock& block) { return bridge_.WmOnRequest(block); }

void CCommsWnd::OnLinkEvent(const DpEvent& event) { bridge_.WmOnLinkEvent(event); }

void CCommsWnd::PostLinkEvent(DpEvent event) {
  QMetaObject::invokeMethod(
      this, [this, event = std::move(event)] { OnLinkEvent(event); }, Qt::QueuedConnection);
}

}  // namespace radio
