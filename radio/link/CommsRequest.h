#pragma once
// The block that carries requests from a radio client to the comms thread and replies, link
// notifications and aborts back, with its code words, the client link states and the radio
// request codes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace radio {

// Kind of a block: bits 28 to 30 of its code word.
constexpr std::uint32_t kCommsKindMask = 0x70000000;

// Requests (client to comms thread).
constexpr std::uint32_t REQ_OPEN = 0x00000000;  // bits 0-7 port, 8-15 baud index, 16-23 retries
constexpr std::uint32_t REQ_RESET = 0x30000000;
constexpr std::uint32_t REQ_SEND = 0x40000000;  // bits 16-23 request code, 24-25 inline count

// Replies and notifications (comms thread to client).
constexpr std::uint32_t REPLY_LINK_UP = 0x00000000;  // bits 0-15 capacity, bit 16 set
constexpr std::uint32_t REPLY_CLOSED = 0x10000000;
constexpr std::uint32_t REPLY_EVENT = 0x20000000;
constexpr std::uint32_t REPLY_LINK_DOWN = 0x30000000;
constexpr std::uint32_t REPLY_DATA = 0x40000000;  // bit 27 error, 24-25 inline count
constexpr std::uint32_t REPLY_ABORTED = 0x50000000;
constexpr std::uint32_t kReplyErrorBit = 0x08000000;

constexpr std::uint32_t InlineCount(std::uint32_t code) { return (code >> 24) & 3; }

// One block. `data` is owned, so that it can cross threads in a queued call; a block without
// data is one whose data pointer would be none.
struct CommsRequestBlock {
  std::uint32_t code = 0;
  std::uint32_t value = 0;
  std::optional<std::vector<std::uint8_t>> data;
  // A request that writes: the link generation its token was issued under. The comms thread
  // sends it only while that is still the link's generation.
  std::uint32_t linkGeneration = 0;
};

// Whether a reply or notification tells of a change of the link: the link gone or come back, or
// a request ended without its reply. The radio connected after one may be another one. Both ends
// count these from the handshake on; the count is the link generation.
bool IsLinkChange(std::uint32_t replyCode);

// Client link states.
enum LinkState : int {
  LINK_CLOSED = 0,
  LINK_DOWN = 1,
  LINK_IDLE = 2,
  LINK_BUSY = 3,
};
// What a sender returns, in place of a state, for a request that writes under a token that is not
// live (LinkToken.h): nothing was sent, and the client link state is as it was.
constexpr int kRequestRefused = -2;

// Radio request codes the program sends by name.
enum RadioRequest : std::uint8_t {
  MSG_READ_ALIGNMENT_DATA = 0x01,
  MSG_READ_LEVEL = 0x0A,
  MSG_33 = 0x21,
  MSG_REBOOT = 0x65,
  MSG_READ_ADC = 0x66,
  MSG_ENTER_ENGINEERING_MODE = 0x75,
  MSG_READ_RADIO_MODE = 0x7D,
  MSG_READ_PARAMETER_LIST = 0x97,
  MSG_PREPARE_DOWNLOAD = 0x98,
  MSG_DOWNLOAD_SOFTWARE = 0x99,
  MSG_DOWNLOAD_CUSTOMISATION = 0x9A,
  MSG_UPLOAD_CUSTOMISATION = 0x9B,
  MSG_WRITE_PARAMETER = 0x9C,
  MSG_READ_PARAMETER = 0x9D,
  MSG_READ_DISABLED_STATE = 0xA1,
  MSG_ENABLE_RADIO = 0xA2,
  MSG_SSCK_TRANSFER = 0xA3,
  MSG_DOWNLOAD_GPS_FLASH_LOADER = 0xA4,
  MSG_DOWNLOAD_GPS_APPLICATION = 0xA5,
  MSG_RADIO_EVENT = 0x78,  // unsolicited message from the radio
};

// Requests that only read the radio: the only ones the link sends without a live token
// (LinkToken.h). Every other request, known or not, counts as a write.
bool IsReadRequest(std::uint8_t code);
// Requests whose data is sent in 256-byte segments.
bool IsBulkRequest(std::uint8_t code);
// Requests answered by a multi-segment reply.
bool HasSegmentedReply(std::uint8_t code);

// Where the comms layers show their own faults (system-modal boxes in the application).
class CommsFaultReporter {
 public:
  virtual ~CommsFaultReporter() = default;
  virtual void ShowCommsFault(const std::string& title, const std::string& text) = 0;
};

}  // namespace radio
