/*
 * Runs the radio's serial protocol from two sides. The reader thread feeds received bytes to the
 * frame receiver and hands each frame to a handler, which updates flags, sequence numbers and tick
 * counters, answers on the line and posts events to the sink. DpTick counts the same counters down
 * on the comms thread and acknowledges, retransmits or restarts when one runs out. The private
 * helpers expect m_mutex to be held; m_consumedMutex may be taken inside it, not the other way
 * round. The link is up once all four set-up flags are set.
 */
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
// Upper bound on the reader's wait, so that an event nobody reports as consumed delays reading but
// does not stop it.
constexpr auto kConsumeWait = std::chrono::seconds(5);
constexpr auto kLineErrorPause = std::chrono::milliseconds(20);
constexpr auto kTickLockWait = std::chrono::milliseconds(10);

// Frames whose retransmission waits for the radio to write them: software and GPS segments.
std::uint16_t RetransmitTicksFor(const std::uint8_t* payload, std::uint16_t length,
                                 std::uint16_t normal) {
  // At 55 ms a tick, 545 ticks are about 30 seconds and 454 about 25.
  if (length >= 2 && payload[0] == 0x04) {
    if (payload[1] == 0x99) return kDpSoftwareSegmentTicks;
    if (payload[1] == 0xA4 || payload[1] == 0xA5) return kDpGpsSegmentTicks;
  }
  return normal;
}

// A counter at 0 is a stopped timer. True comes only on the step from 1 to 0, so a timer fires
// once and must be armed again.
bool CountDown(std::uint16_t& counter) { return counter != 0 && --counter == 0; }

}  // namespace

int DpBaudRate(int baudIndex) { return kBaudRates[std::clamp(baudIndex, 0, 7)]; }

std::uint16_t DpRetransmitTicks(std::uint16_t capacity, int baudIndex) {
  const int divisor = kBaudDivisors[std::clamp(baudIndex, 0, 7)];
  // Capacity 256 at index 3 gives 5340 / 8 = 667, then 667 / 55 + 1 = 13 ticks. At index 7 the
  // same capacity gives 2, which is raised to the minimum of 6.
  const int byteTimes = (2 * capacity + 22) * 10 / divisor;
  return static_cast<std::uint16_t>(std::max(6, byteTimes / kDpTickMs + 1));
}

DataLink::DataLink(platform::SerialLine& port, const platform::Clock& clock,
                   std::function<std::string(int)> deviceForPort)
    : m_port(port), m_clock(clock), m_deviceForPort(std::move(deviceForPort)) {}

DataLink::~DataLink() { DpClose(); }

int DataLink::DpOpen(const DpOpenParams& params) {
  // Must come before the lock: DpClose takes the same non-recursive mutex and joins the reader of
  // an earlier open.
  DpClose();
  std::unique_lock lock(m_mutex);
  m_lastOpenError.clear();
  if (!params.window) return DP_NO_WINDOW;
  if (params.port < 1 || params.port > 9) {
    m_lastOpenError = "There is no serial port COM" + std::to_string(params.port) + ".";
    return DP_PORT_FAILED;
  }
  if (params.baudIndex > 7) return DP_BAD_BAUD;

  m_sink = params.window;
  m_baudIndex = params.baudIndex;
  m_retries = std::min(params.retries, kDpMaxRetries);
  m_activityTicks = m_keepAliveTicks = m_retransmitTicks = m_linkRequestTicks = 0;
  m_pendingLength = 0;

  const std::string device = m_deviceForPort(params.port);
  if (device.empty()) {
    m_lastOpenError = "There is no serial port COM" + std::to_string(params.port) +
                      " on this computer. Check that the cable or adapter is plugged in.";
    return DP_PORT_FAILED;
  }
  if (!m_port.Open(device, DpBaudRate(m_baudIndex), m_lastOpenError)) return DP_PORT_FAILED;

  m_open = true;
  // Stamped on every event posted, which tells the events of this open from those of an earlier
  // one.
  ++m_openCount;
  // Set before the thread starts, since its loop ends as soon as this is false. The reader cannot
  // handle bytes until this method releases m_mutex, after the link state has been reset.
  m_running = true;
  m_eventConsumed = true;
  m_lastTickMs = m_clock.NowMs();
  m_reader = std::thread([this] { DpReaderThread(); });

  // With this cleared, DpRestartLink sends a link request at the configured rate instead of the
  // wake-up string.
  m_wakeUpPending = false;
  DpResetSequence();
  DpRestartLink();
  return DP_OK;
}

void DataLink::DpClose() {
  std::unique_lock lock(m_mutex);
  // Done while the sink is still set, so the owner of a frame in flight hears that it was aborted.
  if (IsUp()) {
    m_receiver.Reset();
    DpAbortPendingTx();
  }
  m_running = false;
  m_open = false;
  m_port.CancelRead();
  {
    // Taking the mutex keeps the notification from falling between the reader's test of m_running
    // and its sleep.
    std::lock_guard consumedLock(m_consumedMutex);
    m_consumedChanged.notify_all();
  }
  // The reader may be waiting for the lock; let it see that the link is closing.
  lock.unlock();
  if (m_reader.joinable()) m_reader.join();
  lock.lock();
  // Closed only after the join, so the reader is never inside a read on a closed port.
  m_port.Close();
  m_sink = nullptr;
}

int DataLink::DpResetLink() {
  std::unique_lock lock(m_mutex);
  if (!m_open) return DP_NOT_OPEN;
  // Aborts a frame in flight on a link that is up, which posts DP_EVENT_TX_ABORTED. A reset asked
  // for by the caller posts no DP_EVENT_LINK_LOST.
  DpResetSequence();
  DpRestartLink();
  return DP_OK;
}

int DataLink::DpSend(const std::uint8_t* payload, std::uint16_t length) {
  std::unique_lock lock(m_mutex);
  if (!m_open) return DP_NOT_OPEN;
  if (!payload || length == 0) return DP_BAD_ARGUMENT;
  const DpHeader header{DP_FRAME_DATA, m_nextTxSeq, 1, 0};
  if (length > m_capacity ||
      DpFrameWriter::FrameSize(header, payload, length) > kDpTransmitBufferSize)
    return DP_TOO_LONG;
  // Busy covers three cases: the link is not up, a frame still awaits its acknowledgement, or the
  // radio's last acknowledgement granted no credit.
  if (!IsUp() || m_pendingLength != 0 || m_windowCredit == 0) return DP_BUSY;
  // Kept until acknowledged, because a retransmission builds its frame from this copy.
  std::memcpy(m_pending.data(), payload, length);
  m_pendingLength = length;
  DpSendData();
  return DP_OK;
}

void DataLink::DpEventConsumed() {
  std::lock_guard lock(m_consumedMutex);
  m_eventConsumed = true;
  m_consumedChanged.notify_all();
}

std::string DataLink::DpLastOpenError() const {
  std::unique_lock lock(m_mutex);
  return m_lastOpenError;
}

std::uint32_t DataLink::DpOpenCount() const {
  std::unique_lock lock(m_mutex);
  return m_openCount;
}

bool DataLink::IsLinkUp() const {
  std::unique_lock lock(m_mutex);
  return IsUp();
}

std::uint16_t DataLink::Capacity() const {
  std::unique_lock lock(m_mutex);
  return m_capacity;
}

void DataLink::SetSilenceTicks(std::uint16_t ticks) {
  std::unique_lock lock(m_mutex);
  // At least 3, so that the keep-alive limit below is at least 1; a limit of 0 would leave that
  // timer stopped.
  m_activityLimit = std::max<std::uint16_t>(ticks, 3);
  m_keepAliveLimit = static_cast<std::uint16_t>(m_activityLimit / 3);
  // A shorter limit holds from now on, not from the radio's next frame.
  m_activityTicks = std::min(m_activityTicks, m_activityLimit);
  // Taking the smaller value leaves a stopped counter at 0.
  m_keepAliveTicks = std::min(m_keepAliveTicks, m_keepAliveLimit);
}

void DataLink::DpTick() {
  std::unique_lock lock(m_mutex, std::defer_lock);
  // The tick never blocks: when the reader holds the lock, this tick is taken up by the next.
  if (!lock.try_lock_for(kTickLockWait) || !m_open) return;
  const std::int64_t elapsed = m_clock.NowMs() - m_lastTickMs;
  const std::int64_t ticks = elapsed / kDpTickMs;
  // Advances by whole ticks only: after 130 ms it moves by 110 and the other 20 ms count towards
  // the next call. The catch-up below stops at 1, so that the normal countdown still makes the
  // step that fires.
  m_lastTickMs += ticks * kDpTickMs;
  // Keep-alive is caught up after a late tick so that the radio never misses one.
  for (std::int64_t extra = 1; extra < ticks && m_keepAliveTicks > 1; ++extra) --m_keepAliveTicks;

  // Losing the link zeroes the keep-alive and retransmission counters, so the next two lines do
  // nothing for a link just lost.
  if (CountDown(m_activityTicks)) DpLoseLink(DP_LOST_SILENCE, true);
  if (CountDown(m_keepAliveTicks)) DpSendAck();
  if (CountDown(m_retransmitTicks)) DpRetransmit();
  if (CountDown(m_linkRequestTicks)) {
    // Unanswered attempts alternate, 9 ticks apart: the wake-up string at the next hunt rate, then
    // a link request at the configured rate.
    if (!m_wakeUpPending) {
      DpHuntBaud();
      m_wakeUpPending = true;
    } else {
      DpSetConfiguredBaud();
      m_wakeUpPending = false;
    }
    DpRestartLink();
  }
}

void DataLink::DpReaderThread() {
  std::array<std::uint8_t, kReadBufferSize> buffer{};
  while (m_running) {
    const std::ptrdiff_t got = m_port.Read(buffer.data(), buffer.size());
    if (got == platform::SerialLine::kDeviceGone) {
      // Nothing more will come from this port: the link above closes it and opens anew.
      std::unique_lock lock(m_mutex);
      // Tested under the lock, so a device that goes away during DpClose is not reported as lost.
      if (m_running) DpPostEvent(DP_EVENT_PORT_LOST, 0);
      break;
    }
    if (got < 0) {
      std::unique_lock consumedLock(m_consumedMutex);
      // Waits on the condition variable instead of sleeping, so that DpClose can cut the pause
      // short.
      m_consumedChanged.wait_for(consumedLock, kLineErrorPause, [this] { return !m_running; });
      continue;
    }
    if (got == 0) continue;
    {
      std::unique_lock lock(m_mutex);
      // DpClose may have run while this thread waited for the lock.
      if (!m_running) break;
      if (m_wakeUpPending) {
        // The radio answered the wake-up string: back to the configured rate at once.
        m_wakeUpPending = false;
        DpRestartLink();
      } else {
        DpRxBytes(buffer.data(), static_cast<std::size_t>(got));
      }
    }
    // Do not race ahead of the comms thread: wait until it has handled the last event.
    std::unique_lock consumedLock(m_consumedMutex);
    // Passes at once when the bytes just read led to no event, as the flag is then still true.
    m_consumedChanged.wait_for(consumedLock, kConsumeWait,
                               [this] { return m_eventConsumed || !m_running; });
  }
}

void DataLink::DpRxBytes(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    // The receiver keeps its place between calls, so a frame may span several reads and one read
    // may hold several frames.
    switch (m_receiver.Feed(data[i])) {
      case DpReceiver::Result::Frame:
        DpOnFrame(m_receiver.TakeFrame());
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
  // A larger credit from the radio is cut to 1, as only one frame is kept in flight.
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
  m_wakeUpPending = false;
  const std::uint8_t sizeCode = header[1];
  if (sizeCode == 0xFF || header[3] > kDpLinkVersion) return;
  // A link request on a link that is up means that the radio has started over. The sequence is
  // reset while the flags still say up, since DpResetSequence aborts a frame in flight only then.
  if (IsUp()) {
    DpResetSequence();
    DpPostEvent(DP_EVENT_LINK_LOST, DP_LOST_PEER_RESTARTED);
  }
  m_linkFlags |= kRequestReceived;
  m_negotiatedSizeCode = sizeCode;
  // Size code 15 gives 256 bytes.
  m_capacity = static_cast<std::uint16_t>((sizeCode + 1) * 16);
  m_receiver.SetCapacity(m_capacity);
  // If our request is out and not yet followed by our acknowledgement, this one completes the
  // exchange and an acknowledgement is due. Otherwise set-up begins again from the radio's
  // request, answered with our own carrying the same size code.
  if ((m_linkFlags & kRequestSent) && !(m_linkFlags & kAckSent)) {
    DpSendAck();
  } else {
    m_linkFlags = kRequestReceived;
    DpSendLinkRequest();
  }
}

void DataLink::DpOnAck(const DpHeader& header) {
  if (!IsUp()) {
    // An acknowledgement counts towards set-up only after requests have gone both ways; any other
    // one starts set-up again.
    if ((m_linkFlags & (kRequestSent | kRequestReceived)) == (kRequestSent | kRequestReceived)) {
      m_linkFlags |= kAckReceived;
      if (!(m_linkFlags & kAckSent)) DpSendAck();
      DpLinkEstablished(header);
    } else {
      m_linkFlags = 0;
      m_wakeUpPending = false;
      DpSendLinkRequest();
    }
    return;
  }

  m_activityTicks = m_activityLimit;
  m_windowCredit = header[2];
  const std::uint8_t sequence = header[1];
  // The radio names the frame it expects next. With frame 5 in flight, 6 confirms it, 5 asks for
  // it again, and any other number means the two sides no longer agree.
  if (sequence == m_expectedAck) {
    m_retryBudget = m_retries;
    m_retransmitTicks = 0;
    // The two are equal when nothing is in flight, so a mere keep-alive posts no event.
    if (m_firstUnacked != m_expectedAck) {
      m_pendingLength = 0;
      m_nextTxSeq = m_firstUnacked = m_expectedAck;
      DpPostEvent(DP_EVENT_ACKNOWLEDGED, 0);
    }
  } else if (sequence == m_firstUnacked) {
    DpRetransmit();
  } else {
    // m_nextRxSeq is the number our own acknowledgements carry; one that comes back with it leads
    // to the wake-up string rather than a link request.
    DpLoseLink(DP_LOST_BAD_ACK, sequence == m_nextRxSeq);
  }
}

void DataLink::DpLinkEstablished(const DpHeader& ack) {
  m_retransmitTimeout = DpRetransmitTicks(m_capacity, m_baudIndex);
  m_linkRequestTicks = 0;
  m_keepAliveTicks = m_keepAliveLimit;
  m_activityTicks = m_activityLimit;
  m_windowCredit = ack[2];
  m_retryBudget = m_retries;
  // Sending starts at the number the radio asks for, with nothing outstanding.
  m_nextTxSeq = m_expectedAck = m_firstUnacked = ack[1];
  m_nextRxSeq = 1;
  // Capacity 256 is reported as 0x10100.
  DpPostEvent(DP_EVENT_LINK_UP, m_capacity + 0x10000u);
}

void DataLink::DpOnData(const DpHeader& header, std::vector<std::uint8_t> payload) {
  if (!IsUp()) {
    m_wakeUpPending = false;
    DpRestartLink();
    return;
  }
  if (header[1] != m_nextRxSeq) {
    // Out of sequence (a repeat of a frame already taken): name the one expected.
    DpSendAck();
    return;
  }
  // Advanced before the acknowledgement, which must name the next frame and not this one. The
  // number wraps from 255 to 0.
  ++m_nextRxSeq;
  m_activityTicks = m_activityLimit;
  DpSendAck();
  DpPostEvent(DP_EVENT_DATA, 0, std::move(payload));
}

void DataLink::DpSendLinkRequest() {
  m_writer.Begin({DP_FRAME_LINK_REQUEST, m_negotiatedSizeCode, 1, kDpLinkVersion});
  m_writer.Finish();
  m_linkFlags |= kRequestSent;
  m_linkRequestTicks = kDpLinkRequestTicks;
  DpWriteFrame();
}

void DataLink::DpSendAck() {
  m_writer.Begin({DP_FRAME_ACK, m_nextRxSeq, 1, 0});
  m_writer.Finish();
  // On a link that is up any acknowledgement serves as keep-alive and rearms that timer. During
  // set-up the request timer runs on only while the radio's acknowledgement is still due.
  if (IsUp()) {
    m_keepAliveTicks = m_keepAliveLimit;
  } else {
    m_linkFlags |= kAckSent;
    if (!(m_linkFlags & kAckReceived)) m_linkRequestTicks = kDpLinkRequestTicks;
  }
  DpWriteFrame();
}

void DataLink::DpSendData() {
  m_writer.Begin({DP_FRAME_DATA, m_nextTxSeq, 1, 0});
  // Moves on a first transmission only. Sending frame 5 makes both numbers 6; a retransmission
  // sets m_nextTxSeq back to 5 and leaves m_expectedAck at 6.
  if (m_nextTxSeq == m_expectedAck) ++m_expectedAck;
  ++m_nextTxSeq;
  m_writer.Put(m_pending.data(), m_pendingLength);
  m_writer.Finish();
  m_retransmitTicks = RetransmitTicksFor(m_pending.data(), m_pendingLength, m_retransmitTimeout);
  DpWriteFrame();
}

void DataLink::DpRetransmit() {
  // With a budget of 3, a frame is repeated three times and the next time-out loses the link.
  if (m_retryBudget != 0 && IsUp() && m_pendingLength != 0) {
    --m_retryBudget;
    m_nextTxSeq = m_firstUnacked;
    DpSendData();
    return;
  }
  DpLoseLink(DP_LOST_RETRIES_EXHAUSTED, true);
}

void DataLink::DpLoseLink(std::uint32_t reason, bool wakeUp) {
  // The order matters: DpRestartLink reads this flag and clears the link flags, which
  // DpResetSequence needs to see whether a frame must be aborted. The abort is thus posted before
  // the loss.
  m_wakeUpPending = wakeUp;
  DpResetSequence();
  DpRestartLink();
  DpPostEvent(DP_EVENT_LINK_LOST, reason);
}

void DataLink::DpResetSequence() {
  if (IsUp()) {
    m_activityTicks = m_keepAliveTicks = m_retransmitTicks = 0;
    m_receiver.Reset();
    DpAbortPendingTx();
  }
  m_nextRxSeq = m_nextTxSeq = m_expectedAck = m_firstUnacked = 1;
}

void DataLink::DpRestartLink() {
  m_receiver.Reset();
  m_negotiatedSizeCode = 0xFF;
  // Size code 0xFF stands for 4096 bytes, used until the radio names its own size.
  m_capacity = static_cast<std::uint16_t>((m_negotiatedSizeCode + 1) * 16);
  m_receiver.SetCapacity(m_capacity);
  m_windowCredit = 0;
  m_linkFlags = 0;
  m_linkRequestTicks = kDpLinkRequestTicks;
  if (m_wakeUpPending) {
    // Goes out at whatever rate is set now, without the string's terminating zero.
    DpWrite(reinterpret_cast<const std::uint8_t*>(kDpWakeUpString), sizeof kDpWakeUpString - 1);
    return;
  }
  DpSetConfiguredBaud();
  DpSendLinkRequest();
}

void DataLink::DpHuntBaud() {
  m_port.SetBaudRate(kHuntRates[m_huntPosition]);
  m_huntPosition = (m_huntPosition + 1) % 8;
}

void DataLink::DpSetConfiguredBaud() { m_port.SetBaudRate(DpBaudRate(m_baudIndex)); }

void DataLink::DpWrite(const std::uint8_t* data, std::size_t size) {
  // A write the line did not take within its time-out has already been discarded by the port;
  // the protocol's own time-outs recover from the lost frame.
  m_port.Write(data, size);
}

void DataLink::DpWriteFrame() { DpWrite(m_writer.Data(), m_writer.Size()); }

void DataLink::DpAbortPendingTx() {
  if (m_pendingLength == 0) return;
  // Cleared before posting, so the frame is reported as aborted only once.
  m_pendingLength = 0;
  DpPostEvent(DP_EVENT_TX_ABORTED, 0);
}

void DataLink::DpPostEvent(int code, std::uint32_t value, std::vector<std::uint8_t> payload) {
  if (!m_sink) return;
  {
    std::lock_guard lock(m_consumedMutex);
    // Cleared before the event is posted; afterwards it could overwrite a quick DpEventConsumed
    // and hold the reader for the full wait.
    m_eventConsumed = false;
  }
  m_sink->PostLinkEvent(DpEvent{code, value, std::move(payload), m_openCount});
}

}  // namespace radio
