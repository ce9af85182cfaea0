#pragma once
// What the transaction layer needs of the data link, and what the data link reports back.

#include <cstdint>
#include <string>
#include <vector>

namespace radio {

enum DpEventCode : int {
  DP_EVENT_LINK_UP = 0,
  DP_EVENT_DATA = 2,
  DP_EVENT_LINK_LOST = 3,
  DP_EVENT_ACKNOWLEDGED = 4,
  DP_EVENT_TX_ABORTED = 5,
  DP_EVENT_MEMORY_FAULT = 6,
  DP_EVENT_PORT_LOST = 7,  // the serial device went away; the reader has stopped
};

// Reasons carried by DP_EVENT_LINK_LOST.
enum DpLinkLostReason : std::uint32_t {
  DP_LOST_PEER_RESTARTED = 0,
  DP_LOST_SILENCE = 5,
  DP_LOST_BAD_ACK = 6,
  DP_LOST_RETRIES_EXHAUSTED = 8,
};

struct DpEvent {
  int code = 0;
  std::uint32_t value = 0;            // capacity + 0x10000 for link-up, the reason for link-lost
  std::vector<std::uint8_t> payload;  // a received data frame's payload
  std::uint32_t openCount = 0;        // which DpOpen the event belongs to
};

// Receives link events. Called from the reader thread and the tick with the link's lock held,
// so it must only queue the event for the comms thread, never call back into the link.
class DpEventSink {
 public:
  virtual ~DpEventSink() = default;
  virtual void PostLinkEvent(DpEvent event) = 0;
};

struct DpOpenParams {
  DpEventSink* window = nullptr;  // receives the link events; must be given
  std::uint16_t port = 0;         // 1 to 9
  std::uint16_t baudIndex = 0;    // 0 to 7: 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200
  std::uint16_t retries = 0;      // retry budget of one data frame; at most 10
};

// Result codes of the data link.
enum DpResult : int {
  DP_OK = 0,
  DP_NOT_OPEN = 1,
  DP_BUSY = 2,
  DP_BAD_ARGUMENT = 3,
  DP_NO_WINDOW = 4,
  DP_NO_TIMER = 5,
  DP_PORT_FAILED = 6,
  DP_BAD_BAUD = 7,
  DP_TOO_LONG = 9,
};

class LinkLayer {
 public:
  virtual ~LinkLayer() = default;
  virtual int DpOpen(const DpOpenParams& params) = 0;
  virtual void DpClose() = 0;
  virtual int DpResetLink() = 0;
  // The payload is copied; the link keeps it until it is acknowledged or dropped.
  virtual int DpSend(const std::uint8_t* payload, std::uint16_t length) = 0;
  virtual void DpEventConsumed() = 0;
  // Why the last DpOpen could not open the port, in words for the user.
  virtual std::string DpLastOpenError() const = 0;
  // Counts successful opens, so that events still queued from an earlier open can be told
  // apart from those of the current one.
  virtual std::uint32_t DpOpenCount() const = 0;
};

}  // namespace radio
