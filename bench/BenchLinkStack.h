#pragma once
// The program's link stack (real serial port code, data link, transaction layer and bridge)
// against the simulated radio over a pseudo-terminal, driven on the benchmark's own thread.

#include "platform/SerialPort.h"
#include "platform/VirtualClock.h"
#include "radio/link/DataLink.h"
#include "radio/link/WmBridge.h"
#include "tests/sim/SimRadio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// Bulk data with no DLE byte, so that nothing is stuffed and the line carries it as it is.
inline std::vector<std::uint8_t> BulkPayload(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(0x20 + i % 0x50);
  return data;
}

// Bytes on the line for one envelope of `dataLength` bytes: the data frame, the radio's
// acknowledgement, its reply frame (echo and status) and the acknowledgement of the reply.
constexpr std::size_t kFrameOverhead = 3 + 4 + 2 + 2;
constexpr std::size_t EnvelopeLineBytes(std::size_t dataLength) {
  return (kFrameOverhead + 6 + dataLength) + kFrameOverhead + (kFrameOverhead + 6 + 2) +
         kFrameOverhead;
}

// The least time a bulk transfer of `size` bytes (a whole number of 256-byte segments) takes
// at `baud`, 10 bits a byte: its opening envelope, the segments and the closing envelope.
inline double BulkLineBoundSeconds(std::size_t size, int baud) {
  const std::size_t lineBytes =
      EnvelopeLineBytes(2) + size / 256 * EnvelopeLineBytes(256) + EnvelopeLineBytes(0);
  return static_cast<double>(lineBytes) * 10.0 / baud;
}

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

// Sends `data` as one bulk request of `code` to the radio pacing its line at `baud`, and reports
// the payload rate and the fraction of the line's bound it reaches.
inline void RunPacedBulk(benchmark::State& state, std::uint8_t code,
                         const std::vector<std::uint8_t>& data, int baud) {
  BenchLinkStack stack(baud);
  const double boundSeconds = BulkLineBoundSeconds(data.size(), baud);
  double elapsed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!stack.Request(radio::REQ_SEND | static_cast<std::uint32_t>(code) << 16, data)) {
      state.SkipWithError("transfer stalled");
      return;
    }
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perTransfer = elapsed / static_cast<double>(state.iterations());
  state.counters["payload_B_per_s"] = static_cast<double>(data.size()) / perTransfer;
  state.counters["bound_B_per_s"] = static_cast<double>(data.size()) / boundSeconds;
  state.counters["fraction_of_bound"] = boundSeconds / perTransfer;
}
