/*
 * Wires the port, link, reply timer and bridge together on the comms thread and drives the link's
 * tick from a repeating timer. Requests go down through the bridge, and link events come back up
 * through the event queue.
 */
#include "radio/link/qt/CommsWnd.h"

namespace radio {

CCommsWnd::CCommsWnd(CommsClientSink& client, std::function<std::string(int)> deviceForPort)
    : m_link(m_port, m_clock, std::move(deviceForPort)),
      m_replyTimer([this] { m_bridge.Transactions().TnOnTimer(); }),
      m_bridge(m_link, *this, m_replyTimer, client) {
  m_tick.setTimerType(Qt::PreciseTimer);
  m_tick.setInterval(kDpTickMs);
  QObject::connect(&m_tick, &QTimer::timeout, this, [this] { m_link.DpTick(); });
  m_tick.start();
}

CCommsWnd::~CCommsWnd() { m_link.DpClose(); }

int CCommsWnd::OnCopyData(const CommsRequestBlock& block) { return m_bridge.WmOnRequest(block); }

void CCommsWnd::OnLinkEvent(const DpEvent& event) { m_bridge.WmOnLinkEvent(event); }

// Queued even when raised on the comms thread itself, so the bridge never handles an event inside
// the link call that posted it.
void CCommsWnd::PostLinkEvent(DpEvent event) {
  QMetaObject::invokeMethod(
      this, [this, event = std::move(event)] { OnLinkEvent(event); }, Qt::QueuedConnection);
}

}  // namespace radio
