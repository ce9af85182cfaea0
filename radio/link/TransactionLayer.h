#pragma once
// The transaction layer: wraps each radio request in the 6-byte envelope (0x04, message type,
// segment number, length, all big-endian) for the data link, sends bulk data in 256-byte
// segments, reassembles multi-segment replies, matches each reply to its request and watches
// every transaction with one reply timer. One transaction runs at a time. Runs on the comms
// thread only.

#include "platform/Clock.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/LinkLayer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace radio {

constexpr std::size_t kEnvelopeHeader = 6;
constexpr std::size_t kSegmentSize = 256;
constexpr std::size_t kReplySegmentContent = 254;
constexpr std::uint16_t kMinimumCapacity = kEnvelopeHeader + kSegmentSize;
constexpr std::uint32_t kMaxBulkLength = 0xFFFF00;
constexpr int kReplyTimeoutMs = 40000;
constexpr int kHoldAfter1FMs = 1000;
constexpr int kRebootWaitMs = 1000;
constexpr int kSoftwareCloseWaitMs = 300000;

// Codes of TnAbort and of refused requests.
enum TnCode : int {
  TN_WRONG_STATE = 1,
  TN_NOT_IDLE = 2,
  TN_NO_MEMORY = 3,
  TN_REPLY_TIMEOUT = 5,
  TN_BAD_REPLY = 6,
  TN_CAPACITY_TOO_SMALL = 9,
  TN_NO_MESSAGE_TYPE = 10,
  TN_BAD_LENGTH = 11,
  TN_PORT_LOST = 12,  // the serial device went away
  TN_LINK_CHANGED = 13,  // a write made before the link last changed: not sent
};

enum TnLayerState : int { TN_CLOSED = 0, TN_LINK_DOWN = 1, TN_IDLE = 2, TN_BUSY = 3 };

// Where the layer's replies go: the window-message bridge.
class TnReplyTarget {
 public:
  virtual ~TnReplyTarget() = default;
  virtual void WmReply(std::uint32_t code, std::uint32_t value, const std::uint8_t* data) = 0;
  virtual void ShowFault(const std::string& text) = 0;
};

class TransactionLayer {
 public:
  // `window` is the sink the data link posts its events to; the timer's expiry must call
  // TnOnTimer on the comms thread.
  TransactionLayer(LinkLayer& link, DpEventSink& window, platform::OneShotTimer& replyTimer,
                   TnReplyTarget& target);

  int TnOpen(std::uint32_t code);
  void TnClose();
  int TnSend(std::uint32_t code, std::uint32_t length, const std::uint8_t* data);
  void TnReset(int newState);
  void TnAbort(int code);
  void TnMemoryFault();

  // Data-link events.
  void TnOnLinkUp(std::uint32_t value);
  void TnOnData(const std::vector<std::uint8_t>& frame);
  void TnOnLinkFailure(std::uint32_t reason);
  void TnOnAck();
  void TnOnTxAborted();
  void TnOnTimer();

  // Progress of the running transfer; safe to read from any thread.
  void TnGetProgress(std::uint32_t& total, std::uint32_t& done) const;

  int State() const { return m_state; }
  // How long a request waits for its acknowledgement and its reply (kReplyTimeoutMs); tests
  // shorten it.
  void SetReplyTimeout(int milliseconds) { m_replyTimeoutMs = milliseconds; }

 private:
  enum ReplyTimerState {
    kTimerNone = 0,
    kTimerAwaitAck = 1,
    kTimerAwaitReply = 2,
    kTimerHold = 3,
    kTimerNoReply = 4
  };

  void StartTimer(ReplyTimerState state, int milliseconds);
  void StopTimer();
  void TnSendNextSegment();
  void TnOnReplySegment(std::uint16_t segment, const std::uint8_t* content, std::size_t length);
  bool IsReplyToRequest(const std::vector<std::uint8_t>& frame) const;
  void TnOnRequestReply(std::uint16_t length, const std::uint8_t* data);
  void ReplyInlineOrData(const std::uint8_t* content, std::size_t length);
  int SendEnvelope();
  void WriteEnvelopeHeader(std::uint16_t segment, std::uint16_t length);
  void PublishProgress();

  LinkLayer& m_link;
  DpEventSink& m_window;
  platform::OneShotTimer& m_timer;
  TnReplyTarget& m_target;

  int m_state = TN_CLOSED;
  int m_replyTimeoutMs = kReplyTimeoutMs;
  ReplyTimerState m_timerState = kTimerNone;

  std::array<std::uint8_t, kEnvelopeHeader + kSegmentSize> m_envelope{};
  std::uint16_t m_envelopeLength = 0;  // data length of the prepared envelope

  std::uint8_t m_requestType = 0;
  std::uint32_t m_totalLength = 0;
  std::uint32_t m_segmentCount = 0;  // 0 for a request that is not bulk
  std::uint32_t m_segmentIndex = 0;
  std::uint32_t m_bytesSent = 0;
  std::vector<std::uint8_t> m_bulk;

  bool m_assembling = false;
  std::uint32_t m_replySegments = 0;
  std::uint32_t m_replyReceived = 0;
  std::vector<std::uint8_t> m_reply;

  // Replies that overtook the acknowledgement of the envelope they answer (the radio's
  // acknowledgement was lost on the line and comes again only when the envelope is repeated);
  // handled, in order, once that acknowledgement arrives.
  std::vector<std::vector<std::uint8_t>> m_early;

  std::atomic<std::uint32_t> m_progressTotal{100};
  std::atomic<std::uint32_t> m_progressDone{100};
};

}  // namespace radio
