#pragma once
// The window-message bridge of the comms thread: turns client requests into calls of the
// transaction layer and data-link events into its handlers, and sends every reply, link
// notification and abort back to the client as a block.

#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"

namespace radio {

// The client's side of the bridge. Implementations hand each call over to the client's thread
// and return at once.
class CommsClientSink {
 public:
  virtual ~CommsClientSink() = default;
  virtual void DeliverReply(CommsRequestBlock block) = 0;
  virtual void ShowCommsFault(const std::string& title, const std::string& text) = 0;
  // Why the serial port could not be opened, for the user.
  virtual void ReportOpenFailure(const std::string& reason) = 0;
};

constexpr char kCommsErrorTitle[] = "Trelma Quillon Comms Error";

class WmBridge final : public TnReplyTarget {
 public:
  WmBridge(LinkLayer& link, DpEventSink& window, platform::OneShotTimer& replyTimer,
           CommsClientSink& client);

  // Takes one request; returns 0 when it was accepted, else the refusal code, which also
  // reaches the client as a closed or aborted notification. A request that writes, made under
  // an earlier link generation than the link's, is refused unsent (TN_LINK_CHANGED).
  int WmOnRequest(const CommsRequestBlock& block);

  // Handles one data-link event and lets the link's reader go on.
  void WmOnLinkEvent(const DpEvent& event);

  // The handshake: an all-zero block that tells the client where to send its requests.
  void WmHandshake();

  void WmReply(std::uint32_t code, std::uint32_t value, const std::uint8_t* data) override;
  void ShowFault(const std::string& text) override;

  TransactionLayer& Transactions() { return m_tn; }
  // How many changes of the link have been told to the client (IsLinkChange).
  std::uint32_t LinkGeneration() const { return m_linkGeneration; }

 private:
  LinkLayer& m_link;
  CommsClientSink& m_client;
  TransactionLayer m_tn;
  std::uint32_t m_linkGeneration = 0;
};

}  // namespace radio
