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
  bool IsUp() const { return linkFlags_ == kLinkUp; }

  platform::SerialLine& port_;
  const platform::Clock& clock_;
  std::function<std::string(int)> deviceForPort_;

  mutable std::timed_mutex mutex_;
  DpEventSink* sink_ = nullptr;
  bool open_ = false;
  std::uint32_t openCount_ = 0;
  std::string lastOpenError_;
  int baudIndex_ = 0;
  std::uint16_t retries_ = 0;

  std::uint16_t linkFlags_ = 0;
  std::uint8_t negotiatedSizeCode_ = 0xFF;
  std::uint16_t capacity_ = 4096;
  std::uint8_t windowCredit_ = 0;
  std::uint8_t nextRxSeq_ = 1;
  std::uint8_t nextTxSeq_ = 1;
  std::uint8_t expectedAck_ = 1;
  std::uint8_t firstUnacked_ = 1;

  std::array<std::uint8_t, kDpTransmitBufferSize> pending_{};
  std::uint16_t pendingLength_ = 0;  // 0: no frame in flight
  std::uint16_t retryBudget_ = 0;

  std::uint16_t activityTicks_ = 0;
  std::uint16_t keepAliveTicks_ = 0;
  std::uint16_t retransmitTicks_ = 0;
  std::uint16_t linkRequestTicks_ = 0;
  std::uint16_t retransmitTimeout_ = 6;
  std::int64_t lastTickMs_ = 0;

  bool wakeUpPending_ = false;
  int huntPosition_ = 0;  // kept across opens

  DpFrameWriter writer_;
  DpReceiver receiver_;

  std::thread reader_;
  std::atomic<bool> running_{false};
  std::mutex consumedMutex_;
  std::condition_variable consumedChanged_;
  bool eventConsumed_ = true;
};

}  // namespace radio
