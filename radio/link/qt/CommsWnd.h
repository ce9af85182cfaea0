#pragma once
// The comms thread's own object: it owns the serial port, the data link, the transaction layer
// and the bridge, and the 55 ms protocol tick. It lives on the comms thread; link events from
// the reader thread and requests from the client reach it as queued calls.

#include "platform/SerialPort.h"
#include "platform/qt/QtOneShotTimer.h"
#include "radio/link/DataLink.h"
#include "radio/link/WmBridge.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace radio {

class CCommsWnd final : public QObject, public DpEventSink {
 public:
  CCommsWnd(CommsClientSink& client, std::function<std::string(int)> deviceForPort);
  ~CCommsWnd() override;

  // A request from the client (the copy-data message).
  int OnCopyData(const CommsRequestBlock& block);
  // A data-link event, already on the comms thread.
  void OnLinkEvent(const DpEvent& event);
  // Called by the data link from any thread: queues the event for the comms thread.
  void PostLinkEvent(DpEvent event) override;

  void Handshake() { m_bridge.WmHandshake(); }
  // Closes the link when the thread ends.
  void ExitInstance() { m_bridge.Transactions().TnClose(); }

  const TransactionLayer& Transactions() { return m_bridge.Transactions(); }
  void SetReplyTimeout(int milliseconds) { m_bridge.Transactions().SetReplyTimeout(milliseconds); }
  void SetSilenceTimeout(int milliseconds) {
    m_link.SetSilenceTicks(static_cast<std::uint16_t>(milliseconds / kDpTickMs));
  }

 private:
  platform::SerialPort m_port;
  platform::SteadyClock m_clock;
  DataLink m_link;
  platform::QtOneShotTimer m_replyTimer;
  WmBridge m_bridge;
  QTimer m_tick;
};

}  // namespace radio
