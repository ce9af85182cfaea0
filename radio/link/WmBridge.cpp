#include "radio/link/WmBridge.h"

namespace radio {

WmBridge::WmBridge(LinkLayer& link, DpEventSink& window, platform::OneShotTimer& replyTimer,
                   CommsClientSink& client)
    : link_(link), client_(client), tn_(link, window, replyTimer, *this) {}

int WmBridge::WmOnRequest(const CommsRequestBlock& block) {
  switch (block.code & kCommsKindMask) {
    case REQ_OPEN: {
      const int result = tn_.TnOpen(block.code);
      if (result != DP_OK) {
        // The client cannot wait for an answer to its open, so it learns of the failure here.
        const std::string reason = link_.DpLastOpenError();
        if (!reason.empty()) client_.ReportOpenFailure(reason);
        WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(result), 0, nullptr);
      }
      return result;
    }
    case REQ_RESET: {
      const int result = link_.DpResetLink();
      if (result != DP_OK)
        WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(result), 0, nullptr);
      else if (tn_.State() > TN_LINK_DOWN)
        tn_.TnReset(TN_LINK_DOWN);
      return result;
    }
    case REQ_SEND: {
      const std::uint8_t* data = block.data ? block.data->data() : nullptr;
      const std::uint32_t length = block.data ? static_cast<std::uint32_t>(block.data->size()) : 0;
      const int result = tn_.TnSend(block.code, length, data);
      if (result != 0) {
        WmReply(REPLY_ABORTED | static_cast<std::uint32_t>(result), 0, nullptr);
        if (result == TN_NO_MEMORY)
          tn_.TnMemoryFault();
        else if (result == TN_WRONG_STATE)
          tn_.TnAbort(TN_WRONG_STATE);
      }
      return result;
    }
    default:
      return TN_NO_MESSAGE_TYPE;
  }
}

void WmBridge::WmOnLinkEvent(const DpEvent& event) {
  // Events still queued from before the link was closed or reopened belong to nobody.
  if (event.openCount == link_.DpOpenCount() && tn_.State() != TN_CLOSED) {
    switch (event.code) {
      case DP_EVENT_LINK_UP:
        tn_.TnOnLinkUp(event.value);
        break;
      case DP_EVENT_DATA:
        tn_.TnOnData(event.payload);
        break;
      case DP_EVENT_LINK_LOST:
        tn_.TnOnLinkFailure(event.value);
        break;
      case DP_EVENT_ACKNOWLEDGED:
        tn_.TnOnAck();
        break;
      case DP_EVENT_TX_ABORTED:
        tn_.TnOnTxAborted();
        break;
      case DP_EVENT_PORT_LOST:
        tn_.TnAbort(TN_PORT_LOST);
        break;
      case DP_EVENT_MEMORY_FAULT:
        client_.ShowCommsFault(kCommsErrorTitle, "DP layer: memory fault");
        break;
      default:
        break;
    }
  }
  link_.DpEventConsumed();
}

void WmBridge::WmHandshake() { client_.DeliverReply(CommsRequestBlock{}); }

void WmBridge::WmReply(std::uint32_t code, std::uint32_t value, const std::uint8_t* data) {
  CommsRequestBlock block{code, value, std::nullopt};
  if (data) block.data.emplace(data, data + value);
  client_.DeliverReply(std::move(block));
}

void WmBridge::ShowFault(const std::string& text) {
  client_.ShowCommsFault(kCommsErrorTitle, text);
}

}  // namespace radio
