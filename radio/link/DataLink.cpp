#include "radio/link/DataLink.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace radio {
namespace {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
// The configured rate divided by 1200, as the time-out formula uses it.
constexpr int kBaudDivisors[] = {1, 2, 4, 8, 16, 32, 48, 96};
// The rates tried in turn while the radio is silent, by hunt position.
constexpr int kHuntRates[] = {4800, 4800, 9600, 9600, 19200, 19200, 38400, 38400};

constexpr std::size_t kReadBufferSize = 2000;
constexpr auto kConsumeWait = std::chrono::seconds(5);
constexpr auto kLineErrorPause = std::chrono::milliseconds(20);
constexpr auto kTickLockWait = std::chrono::milliseconds(10);

// Frames whose retransmission waits for the radio to write them: software and GPS segments.
std::uint16_t RetransmitTicksFor(const std::uint8_t* payload, std::uint16_t length,
                                 std::uint16_t normal) {
  if (length >= 2 && payload[0] == 0x04) {
    if (payload[1] == 0x99) return kDpSoftwareSegmentTicks;
    if (payload[1] == 0xA4 || payload[1] == 0xA5) return kDpGpsSegmentTicks;
  }
  return normal;
}

bool CountDown(std::uint16_t& counter) { return counter != 0 && --counter == 0; }

}  // namespace

int DpBaudRate(int baudIndex) { return kBaudRates[std::clamp(baudIndex, 0, 7)]; }

std::uint16_t DpRetransmitTicks(std::uint16_t capacity, int baudIndex) {
  const int divisor = kBaudDivisors[std::clamp(baudIndex, 0, 7)];
  const int byteTimes = (2 * capacity + 22) * 10 / divisor;
  return static_cast<std::uint16_t>(std::max(6, byteTimes / kDpTickMs + 1));
}

DataLink::DataLink(platform::SerialLine& port, const platform::Clock& clock,
                   std::function<std::string(int)> deviceForPort)
    : port_(port), clock_(clock), deviceForPort_(std::move(deviceForPort)) {}

DataLink::~DataLink() { DpClose(); }

int DataLink::DpOpen(const DpOpenParams& params) {
  DpClose();
  std::unique_lock lock(mutex_);
  lastOpenError_.clear();
  if (!params.window) return DP_NO_WINDOW;
  if (params.port < 1 || params.port > 9) {
    lastOpenError_ = "There is no serial port COM" + std::to_string(params.port) + ".";
    return DP_PORT_FAILED;
  }
  if (params.baudIndex > 7) return DP_BAD_BAUD;

  sink_ = params.window;
  baudIndex_ = params.baudIndex;
  retries_ = std::min(params.retries, kDpMaxRetries);
  activityTicks_ = keepAliveTicks_ = retransmitTicks_ = linkRequestTicks_ = 0;
  pendingLength_ = 0;

  const std::string device = deviceForPort_(params.port);
  if (device.empty()) {
    lastOpenError_ = "There is no serial port COM" + std::to_string(params.port) +
                     " on this computer. Check that the cable or adapter is plugged in.";
    return DP_PORT_FAILED;
  }
  if (!port_.Open(device, DpBaudRate(baudIndex_), lastOpenError_)) return DP_PORT_FAILED;

  open_ = true;
  ++openCount_;
  running_ = true;
  eventConsumed_ = true;
  lastTickMs_ = clock_.NowMs();
  reader_ = std::thread([this] { DpReaderThread(); });

  wakeUpPending_ = false;
  DpResetSequence();
  DpRestartLink();
  return DP_OK;
}

void DataLink::DpClose() {
  std::unique_lock lock(mutex_);
  if (IsUp()) {
    receiver_.Reset();
    DpAbortPendingTx();
  }
  running_ = false;
  open_ = false;
  port_.CancelRead();
  {
    std::lock_guard consumedLock(consumedMutex_);
    consumedChanged_.notify_all();
  }
  // The reader may be waiting for the lock; let it see that the link is closing.
  lock.unlock();
  if (reader_.joinable()) reader_.join();
  lock.lock();
  port_.Close();
  sink_ = nullptr;
}

int DataLink::DpResetLink() {
  std::unique_lock lock(mutex_);
  if (!open_) return DP_NOT_OPEN;
  DpResetSequence();
  DpRestartLink();
  return DP_OK;
}

int DataLink::DpSend(const std::uint8_t* payload, std::uint16_t length) {
  std::unique_lock lock(mutex_);
  if (!open_) return DP_NOT_OPEN;
  if (!payload || length == 0) return DP_BAD_ARGUMENT;
  const DpHeader header{DP_FRAME_DATA, nextTxSeq_, 1, 0};
  if (length > capacity_ ||
      DpFrameWriter::FrameSize(header, payload, length) > kDpTransmitBufferSize)
    return DP_TOO_LONG;
  if (!IsUp() || pendingLength_ != 0 || windowCredit_ == 0) return DP_BUSY;
  std::memcpy(pending_.data(), payload, length);
  pendingLength_ = length;
  DpSendData();
  return DP_OK;
}

void DataLink::DpEventConsumed() {
  std::lock_guard lock(consumedMutex_);
  eventConsumed_ = true;
  consumedChanged_.notify_all();
}

std::string DataLink::DpLastOpenError() const {
  std::unique_lock lock(mutex_);
  return lastOpenError_;
}

std::uint32_t DataLink::DpOpenCount() const {
  std::unique_lock lock(mutex_);
  return openCount_;
}

bool DataLink::IsLinkUp() const {
  std::unique_lock lock(mutex_);
  return IsUp();
}

std::uint16_t DataLink::Capacity() const {
  std::unique_lock lock(mutex_);
  return capacity_;
}

void DataLink::DpTick() {
  std::unique_lock lock(mutex_, std::defer_lock);
  // The tick never blocks: when the reader holds the lock, this tick is taken up by the next.
  if (!lock.try_lock_for(kTickLockWait) || !open_) return;
  const std::int64_t elapsed = clock_.NowMs() - lastTickMs_;
  const std::int64_t ticks = elapsed / kDpTickMs;
  lastTickMs_ += ticks * kDpTickMs;
  // Keep-alive is caught up after a late tick so that the radio never misses one.
  for (std::int64_t extra = 1; extra < ticks && keepAliveTicks_ > 1; ++extra) --keepAliveTicks_;

  if (CountDown(activityTicks_)) DpLoseLink(DP_LOST_SILENCE, true);
  if (CountDown(keepAliveTicks_)) DpSendAck();
  if (CountDown(retransmitTicks_)) DpRetransmit();
  if (CountDown(linkRequestTicks_)) {
    if (!wakeUpPending_) {
      DpHuntBaud();
      wakeUpPending_ = true;
    } else {
      DpSetConfiguredBaud();
      wakeUpPending_ = false;
    }
    DpRestartLink();
  }
}

void DataLink::DpReaderThread() {
  std::array<std::uint8_t, kReadBufferSize> buffer{};
  while (running_) {
    const std::ptrdiff_t got = port_.Read(buffer.data(), buffer.size());
    if (got == platform::SerialLine::kDeviceGone) {
      // Nothing more will come from this port: the link above closes it and opens anew.
      std::unique_lock lock(mutex_);
      if (running_) DpPostEvent(DP_EVENT_PORT_LOST, 0);
      break;
    }
    if (got < 0) {
      std::unique_lock consumedLock(consumedMutex_);
      consumedChanged_.wait_for(consumedLock, kLineErrorPause, [this] { return !running_; });
      continue;
    }
    if (got == 0) continue;
    {
      std::unique_lock lock(mutex_);
      if (!running_) break;
      if (wakeUpPending_) {
        // The radio answered the wake-up string: back to the configured rate at once.
        wakeUpPending_ = false;
        DpRestartLink();
      } else {
        DpRxBytes(buffer.data(), static_cast<std::size_t>(got));
      }
    }
    // Do not race ahead of the comms thread: wait until it has handled the last event.
    std::unique_lock consumedLock(consumedMutex_);
    consumedChanged_.wait_for(consumedLock, kConsumeWait,
                              [this] { return eventConsumed_ || !running_; });
  }
}

void DataLink::DpRxBytes(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    switch (receiver_.Feed(data[i])) {
      case DpReceiver::Result::Frame:
        DpOnFrame(receiver_.TakeFrame());
        break;
      case DpReceiver::Result::MemoryFault:
        DpPostEvent(DP_EVENT_MEMORY_FAULT, 0);
        break;
      case DpReceiver::Result::None:
        break;
    }
  }
}

void DataLink::DpOnFrame(DpReceiver::Frame frame) {
  frame.header[2] = std::min<std::uint8_t>(frame.header[2], 1);
  switch (frame.header[0]) {
    case DP_FRAME_LINK_REQUEST:
      DpOnLinkFrame(frame.header);
      break;
    case DP_FRAME_ACK:
      DpOnAck(frame.header);
      break;
    case DP_FRAME_DATA:
      DpOnData(frame.header, std::move(frame.payload));
      break;
    default:
      break;
  }
}

void DataLink::DpOnLinkFrame(const DpHeader& header) {
  wakeUpPending_ = false;
  const std::uint8_t sizeCode = header[1];
  if (sizeCode == 0xFF || header[3] > kDpLinkVersion) return;
  if (IsUp()) {
    DpResetSequence();
    DpPostEvent(DP_EVENT_LINK_LOST, DP_LOST_PEER_RESTARTED);
  }
  linkFlags_ |= kRequestReceived;
  negotiatedSizeCode_ = sizeCode;
  capacity_ = static_cast<std::uint16_t>((sizeCode + 1) * 16);
  receiver_.SetCapacity(capacity_);
  if ((linkFlags_ & kRequestSent) && !(linkFlags_ & kAckSent)) {
    DpSendAck();
  } else {
    linkFlags_ = kRequestReceived;
    DpSendLinkRequest();
  }
}

void DataLink::DpOnAck(const DpHeader& header) {
  if (!IsUp()) {
    if ((linkFlags_ & (kRequestSent | kRequestReceived)) == (kRequestSent | kRequestReceived)) {
      linkFlags_ |= kAckReceived;
      if (!(linkFlags_ & kAckSent)) DpSendAck();
      DpLinkEstablished(header);
    } else {
      linkFlags_ = 0;
      wakeUpPending_ = false;
      DpSendLinkRequest();
    }
    return;
  }

  activityTicks_ = kDpActivityTicks;
  windowCredit_ = header[2];
  const std::uint8_t sequence = header[1];
  if (sequence == expectedAck_) {
    retryBudget_ = retries_;
    retransmitTicks_ = 0;
    if (firstUnacked_ != expectedAck_) {
      pendingLength_ = 0;
      nextTxSeq_ = firstUnacked_ = expectedAck_;
      DpPostEvent(DP_EVENT_ACKNOWLEDGED, 0);
    }
  } else if (sequence == firstUnacked_) {
    DpRetransmit();
  } else {
    DpLoseLink(DP_LOST_BAD_ACK, sequence == nextRxSeq_);
  }
}

void DataLink::DpLinkEstablished(const DpHeader& ack) {
  retransmitTimeout_ = DpRetransmitTicks(capacity_, baudIndex_);
  linkRequestTicks_ = 0;
  keepAliveTicks_ = kDpKeepAliveTicks;
  activityTicks_ = kDpActivityTicks;
  windowCredit_ = ack[2];
  retryBudget_ = retries_;
  nextTxSeq_ = expectedAck_ = firstUnacked_ = ack[1];
  nextRxSeq_ = 1;
  DpPostEvent(DP_EVENT_LINK_UP, capacity_ + 0x10000u);
}

void DataLink::DpOnData(const DpHeader& header, std::vector<std::uint8_t> payload) {
  if (!IsUp()) {
    wakeUpPending_ = false;
    DpRestartLink();
    return;
  }
  if (header[1] != nextRxSeq_) {
    // Out of sequence (a repeat of a frame already taken): name the one expected.
    DpSendAck();
    return;
  }
  ++nextRxSeq_;
  activityTicks_ = kDpActivityTicks;
  DpSendAck();
  DpPostEvent(DP_EVENT_DATA, 0, std::move(payload));
}

void DataLink::DpSendLinkRequest() {
  writer_.Begin({DP_FRAME_LINK_REQUEST, negotiatedSizeCode_, 1, kDpLinkVersion});
  writer_.Finish();
  linkFlags_ |= kRequestSent;
  linkRequestTicks_ = kDpLinkRequestTicks;
  DpWriteFrame();
}

void DataLink::DpSendAck() {
  writer_.Begin({DP_FRAME_ACK, nextRxSeq_, 1, 0});
  writer_.Finish();
  if (IsUp()) {
    keepAliveTicks_ = kDpKeepAliveTicks;
  } else {
    linkFlags_ |= kAckSent;
    if (!(linkFlags_ & kAckReceived)) linkRequestTicks_ = kDpLinkRequestTicks;
  }
  DpWriteFrame();
}

void DataLink::DpSendData() {
  writer_.Begin({DP_FRAME_DATA, nextTxSeq_, 1, 0});
  if (nextTxSeq_ == expectedAck_) ++expectedAck_;
  ++nextTxSeq_;
  writer_.Put(pending_.data(), pendingLength_);
  writer_.Finish();
  retransmitTicks_ = RetransmitTicksFor(pending_.data(), pendingLength_, retransmitTimeout_);
  DpWriteFrame();
}

void DataLink::DpRetransmit() {
  if (retryBudget_ != 0 && IsUp() && pendingLength_ != 0) {
    --retryBudget_;
    nextTxSeq_ = firstUnacked_;
    DpSendData();
    return;
  }
  DpLoseLink(DP_LOST_RETRIES_EXHAUSTED, true);
}

void DataLink::DpLoseLink(std::uint32_t reason, bool wakeUp) {
  wakeUpPending_ = wakeUp;
  DpResetSequence();
  DpRestartLink();
  DpPostEvent(DP_EVENT_LINK_LOST, reason);
}

void DataLink::DpResetSequence() {
  if (IsUp()) {
    activityTicks_ = keepAliveTicks_ = retransmitTicks_ = 0;
    receiver_.Reset();
    DpAbortPendingTx();
  }
  nextRxSeq_ = nextTxSeq_ = expectedAck_ = firstUnacked_ = 1;
}

void DataLink::DpRestartLink() {
  receiver_.Reset();
  negotiatedSizeCode_ = 0xFF;
  capacity_ = static_cast<std::uint16_t>((negotiatedSizeCode_ + 1) * 16);
  receiver_.SetCapacity(capacity_);
  windowCredit_ = 0;
  linkFlags_ = 0;
  linkRequestTicks_ = kDpLinkRequestTicks;
  if (wakeUpPending_) {
    DpWrite(reinterpret_cast<const std::uint8_t*>(kDpWakeUpString), sizeof kDpWakeUpString - 1);
    return;
  }
  DpSetConfiguredBaud();
  DpSendLinkRequest();
}

void DataLink::DpHuntBaud() {
  port_.SetBaudRate(kHuntRates[huntPosition_]);
  huntPosition_ = (huntPosition_ + 1) % 8;
}

void DataLink::DpSetConfiguredBaud() { port_.SetBaudRate(DpBaudRate(baudIndex_)); }

void DataLink::DpWrite(const std::uint8_t* data, std::size_t size) {
  // A write the line did not take within its time-out has already been discarded by the port;
  // the protocol's own time-outs recover from the lost frame.
  port_.Write(data, size);
}

void DataLink::DpWriteFrame() { DpWrite(writer_.Data(), writer_.Size()); }

void DataLink::DpAbortPendingTx() {
  if (pendingLength_ == 0) return;
  pendingLength_ = 0;
  DpPostEvent(DP_EVENT_TX_ABORTED, 0);
}

void DataLink::DpPostEvent(int code, std::uint32_t value, std::vector<std::uint8_t> payload) {
  if (!sink_) return;
  {
    std::lock_guard lock(consumedMutex_);
    eventConsumed_ = false;
  }
  sink_->PostLinkEvent(DpEvent{code, value, std::move(payload), openCount_});
}

}  // namespace radio
