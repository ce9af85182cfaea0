/*
 * Sorts reply words and request codes into the classes the link treats differently; a code that is
 * not listed gets false from each test.
 */
#include "radio/link/CommsRequest.h"

namespace radio {

bool IsLinkChange(std::uint32_t replyCode) {
  // Without this test a zero word would count as REPLY_LINK_UP, whose kind is also 0.
  if ((replyCode & 0x7FFFFFFF) == 0) return false;  // the handshake
  switch (replyCode & kCommsKindMask) {
    case REPLY_LINK_UP:
    case REPLY_ABORTED:
    case REPLY_CLOSED:
    case REPLY_LINK_DOWN:
      return true;
    default:
      return false;
  }
}

bool IsReadRequest(std::uint8_t code) {
  switch (code) {
    case MSG_READ_ALIGNMENT_DATA:
    case MSG_READ_LEVEL:
    case MSG_READ_ADC:
    case MSG_READ_RADIO_MODE:
    case MSG_READ_PARAMETER_LIST:
    case MSG_UPLOAD_CUSTOMISATION:
    case MSG_READ_PARAMETER:
    case MSG_READ_DISABLED_STATE:
      return true;
    default:
      return false;
  }
}

bool IsBulkRequest(std::uint8_t code) {
  switch (code) {
    case 0x99:
    case 0x9A:
    case 0x9E:
    case 0x9F:
    case 0xA4:
    case 0xA5:
      return true;
    default:
      return false;
  }
}

bool HasSegmentedReply(std::uint8_t code) { return code == 0x01 || code == 0x97 || code == 0x9B; }

}  // namespace radio
