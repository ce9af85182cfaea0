/*
 * Carries one request at a time over the data link and turns the outcome into WmReply calls on the
 * target. TnSend fills the envelope and hands it to the link; TnOnAck then switches from awaiting
 * the acknowledgement to awaiting the reply, and TnOnData checks that reply and either finishes
 * the request or goes on with the next segment. A single timer serves all the waits, and
 * m_timerState says which one is running, so it decides together with m_state whether an event is
 * acceptable. A frame or acknowledgement that does not fit ends in TnAbort, which closes the link.
 */
#include "radio/link/TransactionLayer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace radio {
namespace {

constexpr std::uint8_t kEnvelopeMark = 0x04;
constexpr std::uint8_t kReplyType = 0x00;
constexpr std::uint8_t kRequest1F = 0x1F;

std::uint16_t BigEndian16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

}  // namespace

TransactionLayer::TransactionLayer(LinkLayer& link, DpEventSink& window,
                                   platform::OneShotTimer& replyTimer, TnReplyTarget& target)
    : m_link(link), m_window(window), m_timer(replyTimer), m_target(target) {}

// The code packs the port in its low byte, then the baud index, then the retries: 0x030701 means
// port 1, baud index 7 and 3 retries.
int TransactionLayer::TnOpen(std::uint32_t code) {
  if (m_state != TN_CLOSED) TnClose();
  DpOpenParams params;
  params.window = &m_window;
  params.port = code & 0xFF;
  params.baudIndex = (code >> 8) & 0xFF;
  params.retries = (code >> 16) & 0xFF;
  const int result = m_link.DpOpen(params);
  // An open port is not yet a working link; requests are refused until TnOnLinkUp moves the state
  // to idle.
  if (result == DP_OK) m_state = TN_LINK_DOWN;
  return result;
}

void TransactionLayer::TnClose() {
  m_link.DpClose();
  TnReset(TN_CLOSED);
}

void TransactionLayer::TnReset(int newState) {
  StopTimer();
  m_early.clear();
  m_assembling = false;
  m_reply = {};
  m_bulk = {};
  m_segmentCount = 0;
  // Set before PublishProgress, which works out its figures from the state.
  m_state = newState;
  PublishProgress();
}

void TransactionLayer::TnAbort(int code) {
  // Kept because the reset below overwrites it, and it decides which notices are due: a running
  // request is reported aborted first, then the link down, then the layer closed.
  const int was = m_state;
  m_link.DpClose();
  if (was == TN_BUSY)
    m_target.WmReply(REPLY_ABORTED | static_cast<std::uint32_t>(code), 0, nullptr);
  if (was >= TN_IDLE)
    m_target.WmReply(REPLY_LINK_DOWN | static_cast<std::uint32_t>(code), 0, nullptr);
  TnReset(TN_CLOSED);
  m_target.WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(code), 0, nullptr);
}

void TransactionLayer::TnMemoryFault() {
  m_target.ShowFault("TN layer: memory fault");
  TnAbort(TN_NO_MEMORY);
}

int TransactionLayer::TnSend(std::uint32_t code, std::uint32_t length, const std::uint8_t* data) {
  if (m_state == TN_CLOSED) return TN_WRONG_STATE;
  if (m_state != TN_IDLE) return TN_NOT_IDLE;
  const std::uint8_t type = (code >> 16) & 0xFF;
  if (type == 0) return TN_NO_MESSAGE_TYPE;
  const std::uint32_t inlineCount = InlineCount(code);
  // Without a data pointer the content comes from the low two bytes of the code, so no more than 2
  // bytes can be given.
  if (!data && inlineCount > 2) return TN_BAD_LENGTH;
  const std::uint32_t total = data ? length : inlineCount;
  const bool bulk = IsBulkRequest(type);
  if (bulk ? (total == 0 || total > kMaxBulkLength) : total > kSegmentSize) return TN_BAD_LENGTH;

  m_requestType = type;
  m_totalLength = total;
  m_bytesSent = 0;
  m_segmentIndex = 0;
  if (bulk) {
    // Division rounded up: one byte more than kSegmentSize gives 2 segments.
    m_segmentCount = (total + kSegmentSize - 1) / kSegmentSize;
    // A bulk request opens with an envelope that holds just the segment count; the content follows
    // segment by segment as the replies come in.
    WriteEnvelopeHeader(0, 2);
    m_envelope[6] = static_cast<std::uint8_t>(m_segmentCount >> 8);
    m_envelope[7] = static_cast<std::uint8_t>(m_segmentCount);
    try {
      // Copied because the segments are sent long after this call has returned.
      m_bulk.assign(data, data + total);
    } catch (const std::bad_alloc&) {
      return TN_NO_MEMORY;
    }
  } else {
    m_segmentCount = 0;
    WriteEnvelopeHeader(0, static_cast<std::uint16_t>(total));
    if (data) {
      std::copy(data, data + total, m_envelope.begin() + kEnvelopeHeader);
    } else {
      // Both bytes are written whatever the count; the length in the header tells how many of them
      // are sent.
      m_envelope[6] = code & 0xFF;
      m_envelope[7] = (code >> 8) & 0xFF;
    }
  }
  m_state = TN_BUSY;
  PublishProgress();
  // After a reply to 0x1F the envelope waits for the hold to end.
  if (m_timerState != kTimerNone) return 0;
  const int result = SendEnvelope();
  // A refused send is undone here, so the caller gets the error from an idle layer and no WmReply
  // follows.
  if (result != DP_OK) {
    m_bulk = {};
    m_segmentCount = 0;
    m_state = TN_IDLE;
    PublishProgress();
    return result;
  }
  return 0;
}

void TransactionLayer::WriteEnvelopeHeader(std::uint16_t segment, std::uint16_t length) {
  m_envelope[0] = kEnvelopeMark;
  m_envelope[1] = m_requestType;
  m_envelope[2] = static_cast<std::uint8_t>(segment >> 8);
  m_envelope[3] = static_cast<std::uint8_t>(segment);
  m_envelope[4] = static_cast<std::uint8_t>(length >> 8);
  m_envelope[5] = static_cast<std::uint8_t>(length);
  // Counts the content alone; SendEnvelope adds the header size.
  m_envelopeLength = length;
}

int TransactionLayer::SendEnvelope() {
  const int result =
      m_link.DpSend(m_envelope.data(), static_cast<std::uint16_t>(m_envelopeLength + kEnvelopeHeader));
  // Started only once the link has accepted the envelope, so a refused send leaves no timer
  // running.
  if (result == DP_OK) StartTimer(kTimerAwaitAck, m_replyTimeoutMs);
  return result;
}

void TransactionLayer::TnOnAck() {
  if (m_state != TN_BUSY || m_timerState != kTimerAwaitAck) return TnAbort(TN_WRONG_STATE);
  StopTimer();
  // Chooses what to wait for. After a reboot request, or the closing envelope of a software
  // download, the timer running out counts as success. Segment index 0 marks both the opening and
  // the closing envelope of a bulk request; bytes already sent tell the closing one apart.
  if (m_segmentCount == 0 && m_requestType == MSG_REBOOT)
    StartTimer(kTimerNoReply, kRebootWaitMs);
  else if (m_requestType == MSG_DOWNLOAD_SOFTWARE && m_segmentIndex == 0 && m_bytesSent > 0)
    StartTimer(kTimerNoReply, kSoftwareCloseWaitMs);
  else
    StartTimer(kTimerAwaitReply, m_replyTimeoutMs);

  // Replies that came before this acknowledgement are taken now, in the order they came.
  std::vector<std::vector<std::uint8_t>> early = std::move(m_early);
  // The frames were moved to a local vector because handling one may reset the layer, which clears
  // m_early during the loop.
  m_early.clear();
  for (const auto& frame : early) {
    if (m_state == TN_CLOSED) break;
    TnOnData(frame);
  }
}

bool TransactionLayer::IsReplyToRequest(const std::vector<std::uint8_t>& frame) const {
  if (frame.size() < kEnvelopeHeader + 2 || frame[0] != kEnvelopeMark || frame[1] != kReplyType)
    return false;
  // The content must hold at least the echoed request type and the status byte, and must lie
  // within the received frame.
  const std::uint16_t length = BigEndian16(&frame[4]);
  return length >= 2 && length + kEnvelopeHeader <= frame.size() &&
         frame[kEnvelopeHeader] == m_requestType;
}

void TransactionLayer::TnOnData(const std::vector<std::uint8_t>& frame) {
  // TnCheckReply: the envelope must be whole and fit the running exchange.
  if (m_state <= TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  // The radio answers only what it has taken, so a reply while the acknowledgement is still
  // awaited means that acknowledgement was lost; the data link repeats the envelope, the radio
  // acknowledges the repeat without taking it again, and the reply is handled after that.
  if (m_state == TN_BUSY && m_timerState == kTimerAwaitAck && IsReplyToRequest(frame)) {
    try {
      m_early.push_back(frame);
    } catch (const std::bad_alloc&) {
      return TnMemoryFault();
    }
    return;
  }
  if (frame.size() < kEnvelopeHeader) return TnAbort(TN_BAD_REPLY);
  const std::uint8_t type = frame[1];
  const std::uint16_t segment = BigEndian16(&frame[2]);
  const std::uint16_t length = BigEndian16(&frame[4]);
  // A frame longer than its announced length is accepted and the surplus ignored. A non-zero
  // segment number is valid only after a segmented reply has been started.
  if (frame[0] != kEnvelopeMark || length + kEnvelopeHeader > frame.size() ||
      (segment != 0 && !m_assembling))
    return TnAbort(TN_BAD_REPLY);
  const std::uint8_t* data = frame.data() + kEnvelopeHeader;

  // With no request running, the one thing the radio may send is an unsegmented, non-empty event.
  if (m_state == TN_IDLE) {
    if (type == MSG_RADIO_EVENT && segment == 0 && length != 0)
      return m_target.WmReply(REPLY_EVENT | MSG_RADIO_EVENT, length, data);
    return TnAbort(TN_BAD_REPLY);
  }
  if (m_state != TN_BUSY) return TnAbort(TN_BAD_REPLY);
  if ((m_timerState != kTimerAwaitReply && m_timerState != kTimerNoReply) || type != kReplyType ||
      length < 2 || data[0] != m_requestType)
    return TnAbort(TN_BAD_REPLY);
  StopTimer();

  const std::uint8_t status = data[1];
  // The status and up to two detail bytes are packed into the code with their count on top: status
  // 05 with details 12 34 adds 0x03341205 to the reply flags.
  if (status != 0) {
    std::uint32_t code = REPLY_DATA | kReplyErrorBit | status;
    std::uint32_t count = 1;
    if (length >= 3) {
      code |= static_cast<std::uint32_t>(data[2]) << 8;
      count = 2;
    }
    if (length >= 4) {
      code |= static_cast<std::uint32_t>(data[3]) << 16;
      count = 3;
    }
    // Reset before reporting, so that a TnSend made from within WmReply finds the layer idle.
    TnReset(TN_IDLE);
    return m_target.WmReply(code | count << 24, 0, nullptr);
  }
  // In a bulk request a good reply releases the next envelope, until the one answering the closing
  // envelope completes the request.
  if (m_segmentCount != 0) {
    if (m_segmentIndex == 0 && m_bytesSent > 0) {
      TnReset(TN_IDLE);
      return m_target.WmReply(REPLY_DATA, 0, nullptr);
    }
    return TnSendNextSegment();
  }
  if (HasSegmentedReply(m_requestType)) return TnOnReplySegment(segment, data + 2, length - 2u);
  TnOnRequestReply(length, data);
}

void TransactionLayer::TnOnRequestReply(std::uint16_t length, const std::uint8_t* data) {
  m_state = TN_IDLE;
  PublishProgress();
  // The hold must start before the target is told, so that a request sent from within WmReply sees
  // the timer running and waits.
  if (m_requestType == kRequest1F) StartTimer(kTimerHold, kHoldAfter1FMs);
  ReplyInlineOrData(data + 2, length - 2u);
}

// Up to three bytes travel inside the code, first byte lowest and the length above them: AA BB
// gives REPLY_DATA | 0x0200BBAA. Longer content is passed by pointer.
void TransactionLayer::ReplyInlineOrData(const std::uint8_t* content, std::size_t length) {
  if (length > 3) return m_target.WmReply(REPLY_DATA, static_cast<std::uint32_t>(length), content);
  std::uint32_t code = REPLY_DATA | static_cast<std::uint32_t>(length) << 24;
  for (std::size_t i = 0; i < length; ++i)
    code |= static_cast<std::uint32_t>(content[i]) << (8 * i);
  m_target.WmReply(code, 0, nullptr);
}

void TransactionLayer::TnSendNextSegment() {
  // The previous segment is counted once it has been answered, which makes m_bytesSent the offset
  // of the next. With S for kSegmentSize and 2S + 1 bytes in total, successive calls send S, S and
  // 1 bytes from offsets 0, S and 2S, then the empty closing envelope.
  if (m_segmentIndex != 0) m_bytesSent += kSegmentSize;
  if (m_segmentIndex < m_segmentCount) {
    ++m_segmentIndex;
    const std::uint32_t size =
        m_segmentIndex < m_segmentCount ? kSegmentSize : m_totalLength - m_bytesSent;
    WriteEnvelopeHeader(static_cast<std::uint16_t>(m_segmentIndex),
                        static_cast<std::uint16_t>(size));
    std::memcpy(m_envelope.data() + kEnvelopeHeader, m_bulk.data() + m_bytesSent, size);
  } else {
    // Returning to index 0 with bytes already sent is what TnOnAck and TnOnData recognise as the
    // closing step.
    m_segmentIndex = 0;
    WriteEnvelopeHeader(0, 0);
  }
  PublishProgress();
  // TnSend has long since returned, so a failure here can be reported only by aborting.
  if (SendEnvelope() != DP_OK) TnAbort(TN_WRONG_STATE);
}

// Assembles a reply sent in parts: an opening frame announces the segment count, segments numbered
// from 1 follow, and a frame with segment 0 closes it.
void TransactionLayer::TnOnReplySegment(std::uint16_t segment, const std::uint8_t* content,
                                        std::size_t length) {
  if (!m_assembling) {
    const std::uint16_t count = length >= 2 ? BigEndian16(content) : 0;
    if (count == 0) return TnAbort(TN_BAD_REPLY);
    try {
      m_reply.clear();
      // Room for the largest possible reply is taken now, so the inserts below, which lie outside
      // the try block, need no allocation.
      m_reply.reserve(count * kReplySegmentContent);
    } catch (const std::bad_alloc&) {
      return TnMemoryFault();
    }
    m_assembling = true;
    m_replySegments = count;
    m_replyReceived = 0;
  } else if (segment != 0) {
    // A segment must come in order and fit the announced size: never more than 254 bytes.
    if (m_replyReceived >= m_replySegments || segment != m_replyReceived + 1 || length == 0 ||
        length > kReplySegmentContent)
      return TnAbort(TN_BAD_REPLY);
    m_reply.insert(m_reply.end(), content, content + length);
    ++m_replyReceived;
  } else {
    if (m_replyReceived != m_replySegments) return TnAbort(TN_BAD_REPLY);
    // Moved out before TnReset clears m_reply; the local vector keeps the bytes alive during
    // WmReply.
    const std::vector<std::uint8_t> assembled = std::move(m_reply);
    TnReset(TN_IDLE);
    return m_target.WmReply(REPLY_DATA, static_cast<std::uint32_t>(assembled.size()),
                            assembled.data());
  }
  PublishProgress();
  // TnOnData stopped the timer, so each accepted part gets a full timeout of its own.
  StartTimer(kTimerAwaitReply, m_replyTimeoutMs);
}

void TransactionLayer::TnOnTimer() {
  // Read first, because StopTimer sets the state back to kTimerNone.
  const ReplyTimerState expired = m_timerState;
  StopTimer();
  switch (expired) {
    case kTimerNoReply:
      // No reply was due: the request counts as answered.
      TnReset(TN_IDLE);
      m_target.WmReply(REPLY_DATA, 0, nullptr);
      break;
    case kTimerHold:
      // A request made during the hold was left in the envelope and goes out now; its TnSend
      // already returned 0, so failure aborts.
      if (m_state == TN_BUSY) {
        const int result = SendEnvelope();
        if (result != DP_OK) TnAbort(result);
      }
      break;
    case kTimerAwaitAck:
    case kTimerAwaitReply:
      TnAbort(TN_REPLY_TIMEOUT);
      break;
    case kTimerNone:
      break;
  }
}

void TransactionLayer::TnOnLinkUp(std::uint32_t value) {
  if (m_state != TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  // The low 16 bits are the capacity: 0x10200 means 512 bytes. The target receives the whole
  // value.
  if ((value & 0xFFFF) < kMinimumCapacity) return TnAbort(TN_CAPACITY_TOO_SMALL);
  m_state = TN_IDLE;
  PublishProgress();
  m_target.WmReply(value, 0, nullptr);
}

void TransactionLayer::TnOnLinkFailure(std::uint32_t reason) {
  if (m_state <= TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  if (m_state == TN_BUSY) m_target.WmReply(REPLY_ABORTED, 0, nullptr);
  // Unlike TnAbort, this leaves the link open, so a later TnOnLinkUp can make the layer idle
  // again.
  TnReset(TN_LINK_DOWN);
  m_target.WmReply(REPLY_LINK_DOWN | (reason & 0xFFFF), 0, nullptr);
}

void TransactionLayer::TnOnTxAborted() {
  // Only the running request is lost and the link stays usable. When idle there was nothing to
  // abort, so the event is treated as a state error.
  if (m_state == TN_BUSY) {
    TnReset(TN_IDLE);
    m_target.WmReply(REPLY_ABORTED, 0, nullptr);
  } else if (m_state == TN_IDLE) {
    TnAbort(TN_WRONG_STATE);
  }
}

void TransactionLayer::TnGetProgress(std::uint32_t& total, std::uint32_t& done) const {
  total = m_progressTotal;
  done = m_progressDone;
}

void TransactionLayer::PublishProgress() {
  if (m_state == TN_BUSY && m_segmentCount != 0) {
    m_progressTotal = m_totalLength;
    // After the last segment m_bytesSent has grown by a full kSegmentSize and can exceed the
    // total, hence the limit.
    m_progressDone = std::min(m_bytesSent, m_totalLength);
  } else if (m_state == TN_BUSY && m_assembling) {
    // An upper bound, as segments may be shorter than the maximum; the done figure may therefore
    // end below it.
    m_progressTotal = m_replySegments * static_cast<std::uint32_t>(kReplySegmentContent);
    m_progressDone = static_cast<std::uint32_t>(m_reply.size());
  } else {
    m_progressTotal = 100;
    m_progressDone = 100;
  }
}

void TransactionLayer::StartTimer(ReplyTimerState state, int milliseconds) {
  // Recorded along with the start, since TnOnTimer learns from this alone which wait has expired.
  m_timerState = state;
  m_timer.Start(milliseconds);
}

void TransactionLayer::StopTimer() {
  m_timer.Stop();
  m_timerState = kTimerNone;
}

}  // namespace radio
