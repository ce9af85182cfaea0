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
    : link_(link), window_(window), timer_(replyTimer), target_(target) {}

int TransactionLayer::TnOpen(std::uint32_t code) {
  if (state_ != TN_CLOSED) TnClose();
  DpOpenParams params;
  params.window = &window_;
  params.port = code & 0xFF;
  params.baudIndex = (code >> 8) & 0xFF;
  params.retries = (code >> 16) & 0xFF;
  const int result = link_.DpOpen(params);
  if (result == DP_OK) state_ = TN_LINK_DOWN;
  return result;
}

void TransactionLayer::TnClose() {
  link_.DpClose();
  TnReset(TN_CLOSED);
}

void TransactionLayer::TnReset(int newState) {
  StopTimer();
  early_.clear();
  assembling_ = false;
  reply_ = {};
  bulk_ = {};
  segmentCount_ = 0;
  state_ = newState;
  PublishProgress();
}

void TransactionLayer::TnAbort(int code) {
  const int was = state_;
  link_.DpClose();
  if (was == TN_BUSY) target_.WmReply(REPLY_ABORTED | static_cast<std::uint32_t>(code), 0, nullptr);
  if (was >= TN_IDLE)
    target_.WmReply(REPLY_LINK_DOWN | static_cast<std::uint32_t>(code), 0, nullptr);
  TnReset(TN_CLOSED);
  target_.WmReply(REPLY_CLOSED | static_cast<std::uint32_t>(code), 0, nullptr);
}

void TransactionLayer::TnMemoryFault() {
  target_.ShowFault("TN layer: memory fault");
  TnAbort(TN_NO_MEMORY);
}

int TransactionLayer::TnSend(std::uint32_t code, std::uint32_t length, const std::uint8_t* data) {
  if (state_ == TN_CLOSED) return TN_WRONG_STATE;
  if (state_ != TN_IDLE) return TN_NOT_IDLE;
  const std::uint8_t type = (code >> 16) & 0xFF;
  if (type == 0) return TN_NO_MESSAGE_TYPE;
  const std::uint32_t inlineCount = InlineCount(code);
  if (!data && inlineCount > 2) return TN_BAD_LENGTH;
  const std::uint32_t total = data ? length : inlineCount;
  const bool bulk = IsBulkRequest(type);
  if (bulk ? (total == 0 || total > kMaxBulkLength) : total > kSegmentSize) return TN_BAD_LENGTH;

  requestType_ = type;
  totalLength_ = total;
  bytesSent_ = 0;
  segmentIndex_ = 0;
  if (bulk) {
    segmentCount_ = (total + kSegmentSize - 1) / kSegmentSize;
    WriteEnvelopeHeader(0, 2);
    envelope_[6] = static_cast<std::uint8_t>(segmentCount_ >> 8);
    envelope_[7] = static_cast<std::uint8_t>(segmentCount_);
    try {
      bulk_.assign(data, data + total);
    } catch (const std::bad_alloc&) {
      return TN_NO_MEMORY;
    }
  } else {
    segmentCount_ = 0;
    WriteEnvelopeHeader(0, static_cast<std::uint16_t>(total));
    if (data) {
      std::copy(data, data + total, envelope_.begin() + kEnvelopeHeader);
    } else {
      envelope_[6] = code & 0xFF;
      envelope_[7] = (code >> 8) & 0xFF;
    }
  }
  state_ = TN_BUSY;
  PublishProgress();
  // After a reply to 0x1F the envelope waits for the hold to end.
  if (timerState_ != kTimerNone) return 0;
  const int result = SendEnvelope();
  if (result != DP_OK) {
    bulk_ = {};
    segmentCount_ = 0;
    state_ = TN_IDLE;
    PublishProgress();
    return result;
  }
  return 0;
}

void TransactionLayer::WriteEnvelopeHeader(std::uint16_t segment, std::uint16_t length) {
  envelope_[0] = kEnvelopeMark;
  envelope_[1] = requestType_;
  envelope_[2] = static_cast<std::uint8_t>(segment >> 8);
  envelope_[3] = static_cast<std::uint8_t>(segment);
  envelope_[4] = static_cast<std::uint8_t>(length >> 8);
  envelope_[5] = static_cast<std::uint8_t>(length);
  envelopeLength_ = length;
}

int TransactionLayer::SendEnvelope() {
  const int result =
      link_.DpSend(envelope_.data(), static_cast<std::uint16_t>(envelopeLength_ + kEnvelopeHeader));
  if (result == DP_OK) StartTimer(kTimerAwaitAck, replyTimeoutMs_);
  return result;
}

void TransactionLayer::TnOnAck() {
  if (state_ != TN_BUSY || timerState_ != kTimerAwaitAck) return TnAbort(TN_WRONG_STATE);
  StopTimer();
  if (segmentCount_ == 0 && requestType_ == MSG_REBOOT)
    StartTimer(kTimerNoReply, kRebootWaitMs);
  else if (requestType_ == MSG_DOWNLOAD_SOFTWARE && segmentIndex_ == 0 && bytesSent_ > 0)
    StartTimer(kTimerNoReply, kSoftwareCloseWaitMs);
  else
    StartTimer(kTimerAwaitReply, replyTimeoutMs_);

  // Replies that came before this acknowledgement are taken now, in the order they came.
  std::vector<std::vector<std::uint8_t>> early = std::move(early_);
  early_.clear();
  for (const auto& frame : early) {
    if (state_ == TN_CLOSED) break;
    TnOnData(frame);
  }
}

bool TransactionLayer::IsReplyToRequest(const std::vector<std::uint8_t>& frame) const {
  if (frame.size() < kEnvelopeHeader + 2 || frame[0] != kEnvelopeMark || frame[1] != kReplyType)
    return false;
  const std::uint16_t length = BigEndian16(&frame[4]);
  return length >= 2 && length + kEnvelopeHeader <= frame.size() &&
         frame[kEnvelopeHeader] == requestType_;
}

void TransactionLayer::TnOnData(const std::vector<std::uint8_t>& frame) {
  // TnCheckReply: the envelope must be whole and fit the running exchange.
  if (state_ <= TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  // The radio answers only what it has taken, so a reply while the acknowledgement is still
  // awaited means that acknowledgement was lost; the data link repeats the envelope, the radio
  // acknowledges the repeat without taking it again, and the reply is handled after that.
  if (state_ == TN_BUSY && timerState_ == kTimerAwaitAck && IsReplyToRequest(frame)) {
    try {
      early_.push_back(frame);
    } catch (const std::bad_alloc&) {
      return TnMemoryFault();
    }
    return;
  }
  if (frame.size() < kEnvelopeHeader) return TnAbort(TN_BAD_REPLY);
  const std::uint8_t type = frame[1];
  const std::uint16_t segment = BigEndian16(&frame[2]);
  const std::uint16_t length = BigEndian16(&frame[4]);
  if (frame[0] != kEnvelopeMark || length + kEnvelopeHeader > frame.size() ||
      (segment != 0 && !assembling_))
    return TnAbort(TN_BAD_REPLY);
  const std::uint8_t* data = frame.data() + kEnvelopeHeader;

  if (state_ == TN_IDLE) {
    if (type == MSG_RADIO_EVENT && segment == 0 && length != 0)
      return target_.WmReply(REPLY_EVENT | MSG_RADIO_EVENT, length, data);
    return TnAbort(TN_BAD_REPLY);
  }
  if (state_ != TN_BUSY) return TnAbort(TN_BAD_REPLY);
  if ((timerState_ != kTimerAwaitReply && timerState_ != kTimerNoReply) || type != kReplyType ||
      length < 2 || data[0] != requestType_)
    return TnAbort(TN_BAD_REPLY);
  StopTimer();

  const std::uint8_t status = data[1];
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
    TnReset(TN_IDLE);
    return target_.WmReply(code | count << 24, 0, nullptr);
  }
  if (segmentCount_ != 0) {
    if (segmentIndex_ == 0 && bytesSent_ > 0) {
      TnReset(TN_IDLE);
      return target_.WmReply(REPLY_DATA, 0, nullptr);
    }
    return TnSendNextSegment();
  }
  if (HasSegmentedReply(requestType_)) return TnOnReplySegment(segment, data + 2, length - 2u);
  TnOnRequestReply(length, data);
}

void TransactionLayer::TnOnRequestReply(std::uint16_t length, const std::uint8_t* data) {
  state_ = TN_IDLE;
  PublishProgress();
  if (requestType_ == kRequest1F) StartTimer(kTimerHold, kHoldAfter1FMs);
  ReplyInlineOrData(data + 2, length - 2u);
}

void TransactionLayer::ReplyInlineOrData(const std::uint8_t* content, std::size_t length) {
  if (length > 3) return target_.WmReply(REPLY_DATA, static_cast<std::uint32_t>(length), content);
  std::uint32_t code = REPLY_DATA | static_cast<std::uint32_t>(length) << 24;
  for (std::size_t i = 0; i < length; ++i)
    code |= static_cast<std::uint32_t>(content[i]) << (8 * i);
  target_.WmReply(code, 0, nullptr);
}

void TransactionLayer::TnSendNextSegment() {
  if (segmentIndex_ != 0) bytesSent_ += kSegmentSize;
  if (segmentIndex_ < segmentCount_) {
    ++segmentIndex_;
    const std::uint32_t size =
        segmentIndex_ < segmentCount_ ? kSegmentSize : totalLength_ - bytesSent_;
    WriteEnvelopeHeader(static_cast<std::uint16_t>(segmentIndex_),
                        static_cast<std::uint16_t>(size));
    std::memcpy(envelope_.data() + kEnvelopeHeader, bulk_.data() + bytesSent_, size);
  } else {
    segmentIndex_ = 0;
    WriteEnvelopeHeader(0, 0);
  }
  PublishProgress();
  if (SendEnvelope() != DP_OK) TnAbort(TN_WRONG_STATE);
}

void TransactionLayer::TnOnReplySegment(std::uint16_t segment, const std::uint8_t* content,
                                        std::size_t length) {
  if (!assembling_) {
    const std::uint16_t count = length >= 2 ? BigEndian16(content) : 0;
    if (count == 0) return TnAbort(TN_BAD_REPLY);
    try {
      reply_.clear();
      reply_.reserve(count * kReplySegmentContent);
    } catch (const std::bad_alloc&) {
      return TnMemoryFault();
    }
    assembling_ = true;
    replySegments_ = count;
    replyReceived_ = 0;
  } else if (segment != 0) {
    // A segment must come in order and fit the announced size: never more than 254 bytes.
    if (replyReceived_ >= replySegments_ || segment != replyReceived_ + 1 || length == 0 ||
        length > kReplySegmentContent)
      return TnAbort(TN_BAD_REPLY);
    reply_.insert(reply_.end(), content, content + length);
    ++replyReceived_;
  } else {
    if (replyReceived_ != replySegments_) return TnAbort(TN_BAD_REPLY);
    const std::vector<std::uint8_t> assembled = std::move(reply_);
    TnReset(TN_IDLE);
    return target_.WmReply(REPLY_DATA, static_cast<std::uint32_t>(assembled.size()),
                           assembled.data());
  }
  PublishProgress();
  StartTimer(kTimerAwaitReply, replyTimeoutMs_);
}

void TransactionLayer::TnOnTimer() {
  const ReplyTimerState expired = timerState_;
  StopTimer();
  switch (expired) {
    case kTimerNoReply:
      // No reply was due: the request counts as answered.
      TnReset(TN_IDLE);
      target_.WmReply(REPLY_DATA, 0, nullptr);
      break;
    case kTimerHold:
      if (state_ == TN_BUSY) {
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
  if (state_ != TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  if ((value & 0xFFFF) < kMinimumCapacity) return TnAbort(TN_CAPACITY_TOO_SMALL);
  state_ = TN_IDLE;
  PublishProgress();
  target_.WmReply(value, 0, nullptr);
}

void TransactionLayer::TnOnLinkFailure(std::uint32_t reason) {
  if (state_ <= TN_LINK_DOWN) return TnAbort(TN_WRONG_STATE);
  if (state_ == TN_BUSY) target_.WmReply(REPLY_ABORTED, 0, nullptr);
  TnReset(TN_LINK_DOWN);
  target_.WmReply(REPLY_LINK_DOWN | (reason & 0xFFFF), 0, nullptr);
}

void TransactionLayer::TnOnTxAborted() {
  if (state_ == TN_BUSY) {
    TnReset(TN_IDLE);
    target_.WmReply(REPLY_ABORTED, 0, nullptr);
  } else if (state_ == TN_IDLE) {
    TnAbort(TN_WRONG_STATE);
  }
}

void TransactionLayer::TnGetProgress(std::uint32_t& total, std::uint32_t& done) const {
  total = progressTotal_;
  done = progressDone_;
}

void TransactionLayer::PublishProgress() {
  if (state_ == TN_BUSY && segmentCount_ != 0) {
    progressTotal_ = totalLength_;
    progressDone_ = std::min(bytesSent_, totalLength_);
  } else if (state_ == TN_BUSY && assembling_) {
    progressTotal_ = replySegments_ * static_cast<std::uint32_t>(kReplySegmentContent);
    progressDone_ = static_cast<std::uint32_t>(reply_.size());
  } else {
    progressTotal_ = 100;
    progressDone_ = 100;
  }
}

void TransactionLayer::StartTimer(ReplyTimerState state, int milliseconds) {
  timerState_ = state;
  timer_.Start(milliseconds);
}

void TransactionLayer::StopTimer() {
  timer_.Stop();
  timerState_ = kTimerNone;
}

}  // namespace radio
