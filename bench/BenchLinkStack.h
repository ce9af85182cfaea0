#pragma once
// The program's link stack (real serial port code, data link, transaction layer and bridge)
// against the simulated radio over a pseudo-terminal, driven on the benchmark's own thread.

#include "platform/SerialPort.h"
#include "platform/VirtualClock.h"
#include "radio/link/DataLink.h"
#include "radio/link/WmBridge.h"
#include "tests/sim/SimRadio.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// Stands in for the comms thread: queues link events and runs them on the bench's thread.
class BenchPump final : public radio::DpEventSink, public radio::CommsClientSink {
 public:
  void PostLinkEvent(radio::DpEvent event) override {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_one();
  }
  void DeliverReply(radio::CommsRequestBlock block) override {
    replies.push_back(std::move(block));
  }
  void ShowCommsFault(const std::string&, const std::string&) override {}
  void ReportOpenFailure(const std::string&) override {}

  // Runs events until a reply arrives; false on a stall.
  bool RunUntilReply(radio::WmBridge& bridge) {
    using namespace std::chrono_literals;
    const std::size_t before = replies.size();
    while (replies.size() == before) {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, 60s, [this] { return !events_.empty(); })) return false;
      radio::DpEvent event = std::move(events_.front());
      events_.pop_front();
      lock.unlock();
      bridge.WmOnLinkEvent(event);
    }
    return true;
  }

  std::vector<radio::CommsRequestBlock> replies;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<radio::DpEvent> events_;
};

struct BenchLinkStack {
  // `pacing`: the radio's line rate in baud, 0 for as fast as the pseudo-terminal goes.
  explicit BenchLinkStack(int pacing) {
    radio.SetPacing(pacing);
    bridge.WmOnRequest({radio::REQ_OPEN | 0x030701, 0, std::nullopt});
    pump.RunUntilReply(bridge);  // link up
  }
  // Sends one request and waits for its reply (pump.replies.back()); false on a stall.
  bool Request(std::uint32_t code, std::optional<std::vector<std::uint8_t>> data = std::nullopt) {
    const std::uint32_t value = data ? static_cast<std::uint32_t>(data->size()) : 0;
    return bridge.WmOnRequest({code, value, std::move(data)}) == 0 && pump.RunUntilReply(bridge);
  }

  sim::SimRadio radio;
  platform::SerialPort port;
  platform::SteadyClock clock;
  platform::VirtualClock stoppedClock;  // no reply time-out fires during a measurement
  BenchPump pump;
  radio::DataLink link{port, clock, [this](int) { return radio.DevicePath(); }};
  platform::VirtualTimer replyTimer{stoppedClock, [] {}};
  radio::WmBridge bridge{link, pump, replyTimer, pump};
};
