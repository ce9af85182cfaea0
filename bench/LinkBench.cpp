// The link stack against the simulated radio over a pseudo-terminal: requests per second and
// cost per 256-byte segment unpaced, and the payload rate of a 64 KB bulk transfer with the
// radio pacing its line at 38400 baud, as a fraction of what the line allows.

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

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Stands in for the comms thread: queues link events and runs them on the bench's thread.
class Pump final : public radio::DpEventSink, public radio::CommsClientSink {
public:
    void PostLinkEvent(radio::DpEvent event) override
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        changed_.notify_one();
    }
    void DeliverReply(radio::CommsRequestBlock block) override { replies.push_back(std::move(block)); }
    void ShowCommsFault(const std::string&, const std::string&) override {}
    void ReportOpenFailure(const std::string&) override {}

    // Runs events until a reply arrives; false on a stall.
    bool RunUntilReply(radio::WmBridge& bridge)
    {
        const std::size_t before = replies.size();
        while (replies.size() == before) {
            std::unique_lock lock(mutex_);
            if (!changed_.wait_for(lock, 10s, [this] { return !events_.empty(); }))
                return false;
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

struct Stack {
    explicit Stack(int pacing)
    {
        radio.SetPacing(pacing);
        bridge.WmOnRequest({radio::REQ_OPEN | 0x030701, 0, std::nullopt});
        pump.RunUntilReply(bridge);   // link up
    }
    bool Request(std::uint32_t code, std::optional<Bytes> data = std::nullopt)
    {
        const std::uint32_t value = data ? static_cast<std::uint32_t>(data->size()) : 0;
        return bridge.WmOnRequest({code, value, std::move(data)}) == 0 && pump.RunUntilReply(bridge);
    }

    sim::SimRadio radio;
    platform::SerialPort port;
    platform::SteadyClock clock;
    platform::VirtualClock stoppedClock;   // no reply time-out fires during a measurement
    Pump pump;
    radio::DataLink link{port, clock, [this](int) { return radio.DevicePath(); }};
    platform::VirtualTimer replyTimer{stoppedClock, [] {}};
    radio::WmBridge bridge{link, pump, replyTimer, pump};
};

Bytes BulkPayload(std::size_t size)
{
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(0x20 + i % 0x50);   // no DLE, so no stuffing
    return data;
}

void BM_RequestsUnpaced(benchmark::State& state)
{
    Stack stack(0);
    for (auto _ : state) {
        if (!stack.Request(radio::REQ_SEND | 0x029D8503)) {
            state.SkipWithError("request stalled");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RequestsUnpaced)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BulkSegmentsUnpaced(benchmark::State& state)
{
    Stack stack(0);
    const Bytes image = BulkPayload(64 * 1024);
    for (auto _ : state) {
        if (!stack.Request(radio::REQ_SEND | 0x9A0000, image)) {
            state.SkipWithError("transfer stalled");
            break;
        }
    }
    // Each item is one 256-byte segment with its reply.
    state.SetItemsProcessed(state.iterations() * 256);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_BulkSegmentsUnpaced)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Bytes on the line for one envelope of `dataLength` bytes: the data frame, the radio's
// acknowledgement, its reply frame (echo and status) and the acknowledgement of the reply.
constexpr std::size_t kFrameOverhead = 3 + 4 + 2 + 2;
constexpr std::size_t EnvelopeLineBytes(std::size_t dataLength)
{
    return (kFrameOverhead + 6 + dataLength) + kFrameOverhead + (kFrameOverhead + 6 + 2) + kFrameOverhead;
}

void BM_BulkPaced38400(benchmark::State& state)
{
    constexpr int kBaud = 38400;
    Stack stack(kBaud);
    const Bytes image = BulkPayload(64 * 1024);
    const std::size_t segments = image.size() / 256;
    const std::size_t lineBytes = EnvelopeLineBytes(2) + segments * EnvelopeLineBytes(256) + EnvelopeLineBytes(0);
    const double boundSeconds = static_cast<double>(lineBytes) * 10.0 / kBaud;
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!stack.Request(radio::REQ_SEND | 0x9A0000, image)) {
            state.SkipWithError("transfer stalled");
            break;
        }
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTransfer = elapsed / static_cast<double>(state.iterations());
    state.counters["payload_B_per_s"] = static_cast<double>(image.size()) / perTransfer;
    state.counters["bound_B_per_s"] = static_cast<double>(image.size()) / boundSeconds;
    state.counters["fraction_of_bound"] = boundSeconds / perTransfer;
}
BENCHMARK(BM_BulkPaced38400)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
