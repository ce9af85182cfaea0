#include "radio/link/WmBridge.h"

namespace radio {

WmBridge::WmBridge(LinkLayer& link, DpEventSink& window, platform::OneShotTimer& replyTimer,
                   CommsClientSink& client)
    : m_link(link), m_client(client), m_tn(link, window, replyTimer, *this) {}

int WmBridge::WmOnRequest(const CommsRequestBlock& block) {
  switch (block.code & kCommsKindMask) {
    case REQ_OPEN: {
      const int result = m_tn.TnOpen(block.code);
      if (result != DP_OK) {
        // The client cannot wait for an answer to its open, so it learns of the failure here.
        const std::string reason = m_link.DpLastOpenError();
        if (!reason.empty()) m_client.ReportOpenFailure(reason);
        WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(result), 0, nullptr);
      }
      return result;
    }
    case REQ_RESET: {
      const int result = m_link.DpResetLink();
      if (result != DP_OK)
        WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(result), 0, nullptr);
      else if (m_tn.State() > TN_LINK_DOWN)
        m_tn.TnReset(TN_LINK_DOWN);
      return result;
    }
    case REQ_SEND: {
      // A write the client made before it heard of the last change of the link: the radio now on
      // the link may be another one, so it is answered as a request the link did not carry.
      const auto request = static_cast<std::uint8_t>(block.code >> 16);
      if (!IsReadRequest(request) && block.linkGeneration != m_linkGeneration) {
        WmReply(REPLY_ABORTED | TN_LINK_CHANGED, 0, nullptr);
        return TN_LINK_CHANGED;
      }
      const std::uint8_t* data = block.data ? block.data->data() : nullptr;
      const std::uint32_t length = block.data ? static_cast<std::uint32_t>(block.data->size()) : 0;
      const int result = m_tn.TnSend(block.code, length, data);
      if (result != 0) {
        WmReply(REPLY_ABORTED | static_cast<std::uint32_t>(result), 0, nullptr);
        if (result == TN_NO_MEMORY)
          m_tn.TnMemoryFault();
        else if (result == TN_WRONG_STATE)
          m_tn.TnAbort(TN_WRONG_STATE);
      }
      return result;
    }
    default:
      return TN_NO_MESSAGE_TYPE;
  }
}

void WmBridge::WmOnLinkEvent(const DpEvent& event) {
  // Events still queued from before the link was closed or reopened belong to nobody.
  if (event.openCount == m_link.DpOpenCount() && m_tn.State() != TN_CLOSED) {
    switch (event.code) {
      case DP_EVENT_LINK_UP:
        m_tn.TnOnLinkUp(event.value);
        break;
      case DP_EVENT_DATA:
        m_tn.TnOnData(event.payload);
        break;
      case DP_EVENT_LINK_LOST:
        m_tn.TnOnLinkFailure(event.value);
        break;
      case DP_EVENT_ACKNOWLEDGED:
        m_tn.TnOnAck();
        break;
      case DP_EVENT_TX_ABORTED:
        m_tn.TnOnTxAborted();
        break;
      case DP_EVENT_PORT_LOST:
        m_tn.TnAbort(TN_PORT_LOST);
        break;
      case DP_EVENT_MEMORY_FAULT:
        m_client.ShowCommsFault(kCommsErrorTitle, "DP layer: memory fault");
        break;
      default:
        break;
    }
  }
  m_link.DpEventConsumed();
}

void WmBridge::WmHandshake() { m_client.DeliverReply(CommsRequestBlock{}); }

void WmBridge::WmReply(std::uint32_t code, std::uint32_t value, const std::uint8_t* data) {
  if (IsLinkChange(code)) ++m_linkGeneration;
  CommsRequestBlock block{code, value, std::nullopt};
  if (data) block.data.emplace(data, data + value);
  m_client.DeliverReply(std::move(block));
}

void WmBridge::ShowFault(const std::string& text) {
  m_client.ShowCommsFault(kCommsErrorTitle, text);
}

}  // namespace radio
