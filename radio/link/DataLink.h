#pragma once
// The serial data link: link set-up and frame size negotiation with the radio, one data frame
// in flight with acknowledgement and retransmission, keep-alive and activity timers, and the
// wake-up string with baud hunting while the radio is silent.
//
// Two threads use it: the comms thread (open, close, reset, send and the 55 ms tick) and the
// link's own reader thread. One mutex guards all link state; events leave through the sink.

#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "radio/link/DpFrame.h"
#include "radio/link/DpReceiver.h"
#include "radio/link/LinkLayer.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace radio {

constexpr int kDpTickMs = 55;
constexpr std::uint16_t kDpLinkRequestTicks = 9;
constexpr std::uint16_t kDpKeepAliveTicks = 272;
constexpr std::uint16_t kDpActivityTicks = 636;
constexpr std::uint16_t kDpSoftwareSegmentTicks = 545;
constexpr std::uint16_t kDpGpsSegmentTicks = 454;
constexpr std::uint16_t kDpMaxRetries = 10;
constexpr char kDpWakeUpString[] = "at\rat\ratc\r";

// 1200 to 115200 baud by index 0 to 7.
int DpBaudRate(int baudIndex);

// Retransmission time-out in ticks for a negotiated capacity at a baud index.
std::uint16_t DpRetransmitTicks(std::uint16_t capacity, int baudIndex);

class DataLink final : public LinkLayer {
 public:
  // deviceForPort maps the port number of DpOpen to a device path ("" when there is none).
  DataLink(platform::SerialLine& port, const platform::Clock& clock,
           std::function<std::string(int)> deviceForPort);
  ~DataLink() override;
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;

  int DpOpen(const DpOpenParams& params) override;
  void DpClose() override;
  int DpResetLink() override;
  int DpSend(const std::uint8_t* payload, std::uint16_t length) override;
  void DpEventConsumed() override;
  std::string DpLastOpenError() const override;

  // The 55 ms protocol tick; the owner calls it on the comms thread while the link exists.
  void DpTick();
  // How many ticks of a radio's silence lose the link (kDpActivityTicks); the keep-alive goes
  // three times as often. Tests shorten it.
  void SetSilenceTicks(std::uint16_t ticks);

  bool IsLinkUp() const;
  std::uint16_t Capacity() const;
  std::uint32_t DpOpenCount() const override;

 private:
  enum LinkFlag : std::uint16_t {
    kRequestSent = 1,
    kRequestReceived = 2,
    kAckSent = 4,
    kAckReceived = 8,
    kLinkUp = 15,
  };

  void DpReaderThread();
  void DpRxBytes(const std::uint8_t* data, std::size_t size);
  void DpOnFrame(DpReceiver::Frame frame);
  void DpOnLinkFrame(const DpHeader& header);
  void DpOnAck(const DpHeader& header);
  void DpOnData(const DpHeader& header, std::vector<std::uint8_t> payload);
  void DpLinkEstablished(const DpHeader& ack);
  void DpSendLinkRequest();
  void DpSendAck();
  void DpSendData();
  void DpRetransmit();
  void DpResetSequence();
  void DpRestartLink();
  void DpHuntBaud();
  void DpSetConfiguredBaud();
  void DpWrite(const std::uint8_t* data, std::size_t size);
  void DpWriteFrame();
  void DpAbortPendingTx();
  void DpPostEvent(int code, std::uint32_t value, std::vector<std::uint8_t> payload = {});
  void DpLoseLink(std::uint32_t reason, bool wakeUp);
  bool IsUp() const { return m_linkFlags == kLinkUp; }

  platform::SerialLine& m_port;
  const platform::Clock& m_clock;
  std::function<std::string(int)> m_deviceForPort;

  mutable std::timed_mutex m_mutex;
  DpEventSink* m_sink = nullptr;
  bool m_open = false;
  std::uint32_t m_openCount = 0;
  std::string m_lastOpenError;
  int m_baudIndex = 0;
  std::uint16_t m_retries = 0;

  std::uint16_t m_linkFlags = 0;
  std::uint8_t m_negotiatedSizeCode = 0xFF;
  std::uint16_t m_capacity = 4096;
  std::uint8_t m_windowCredit = 0;
  std::uint8_t m_nextRxSeq = 1;
  std::uint8_t m_nextTxSeq = 1;
  std::uint8_t m_expectedAck = 1;
  std::uint8_t m_firstUnacked = 1;

  std::array<std::uint8_t, kDpTransmitBufferSize> m_pending{};
  std::uint16_t m_pendingLength = 0;  // 0: no frame in flight
  std::uint16_t m_retryBudget = 0;

  std::uint16_t m_activityLimit = kDpActivityTicks;
  std::uint16_t m_keepAliveLimit = kDpKeepAliveTicks;
  std::uint16_t m_activityTicks = 0;
  std::uint16_t m_keepAliveTicks = 0;
  std::uint16_t m_retransmitTicks = 0;
  std::uint16_t m_linkRequestTicks = 0;
  std::uint16_t m_retransmitTimeout = 6;
  std::int64_t m_lastTickMs = 0;

  bool m_wakeUpPending = false;
  int m_huntPosition = 0;  // kept across opens

  DpFrameWriter m_writer;
  DpReceiver m_receiver;

  std::thread m_reader;
  std::atomic<bool> m_running{false};
  std::mutex m_consumedMutex;
  std::condition_variable m_consumedChanged;
  bool m_eventConsumed = true;
};

}  // namespace radio
