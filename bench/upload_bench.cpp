// A customisation upload from the simulated radio pacing its line at 38400 baud: the parameter
// list and the customisation data of a maximal customisation (every talk group in use, every
// parameter of the installation's rules the radio can hold) through the real serial port, data
// link and transaction layers, then decoded into a store. Reported as the ratio of the elapsed
// time to the wire time of the replies' bytes at that rate.

#include "model/CustomisationStore.h"
#include "platform/SerialPort.h"
#include "platform/VirtualClock.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/DataLink.h"
#include "radio/link/WmBridge.h"
#include "tests/model/FakeModelHost.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/SimRadio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr int kBaud = 38400;

struct BandTsHost : FakeModelHost {
    BandTsHost()
    {
        radioType = "BK1";
        radioBand = "TS";
        ruleFilePath = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
    }
};

class OwnNumbering final : public RadioTextMapping {
public:
    bool FromRadioIndex(std::uint16_t&) const override { return false; }
    bool ToRadioIndex(std::uint16_t&) const override { return false; }
    void CyrillicToRadio(int, std::string&) const override {}
    bool ConvertWideStrings(CustomisationStore&) const override { return true; }
};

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

    bool RunUntilReply(radio::WmBridge& bridge)
    {
        const std::size_t before = replies.size();
        while (replies.size() == before) {
            std::unique_lock lock(mutex_);
            if (!changed_.wait_for(lock, 60s, [this] { return !events_.empty(); }))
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
    Stack()
    {
        radio.SetPacing(kBaud);
        bridge.WmOnRequest({radio::REQ_OPEN | 0x030701, 0, std::nullopt});
        pump.RunUntilReply(bridge);   // link up
    }
    // The content of the reply to `code`: the reply's last `expected` bytes when they are the
    // bytes the radio holds, else nothing.
    std::optional<Bytes> Read(std::uint8_t code, const Bytes& expected)
    {
        if (bridge.WmOnRequest({radio::REQ_SEND | std::uint32_t{code} << 16, 0, std::nullopt}) != 0 ||
            !pump.RunUntilReply(bridge))
            return std::nullopt;
        const auto& data = pump.replies.back().data;
        if (!data || data->size() < expected.size() ||
            !std::equal(expected.begin(), expected.end(), data->end() - static_cast<std::ptrdiff_t>(expected.size())))
            return std::nullopt;
        return Bytes(data->end() - static_cast<std::ptrdiff_t>(expected.size()), data->end());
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

void FillTalkGroups(sim::SimCustomisation& customisation)
{
    for (int table = 3300; table <= 3309; ++table)
        for (int t = 1; t <= 200; ++t) {
            customisation.SetValue(CParamIndex(table, t, 1), std::to_string((table - 3300) * 200 + t));
            customisation.SetValue(CParamIndex(table, t, 2), "GROUP " + std::to_string((table - 3300) * 200 + t));
        }
}

void BM_UploadPaced38400(benchmark::State& state)
{
    BandTsHost host;
    sim::SimCustomisation customisation(host.ruleFilePath);
    FillTalkGroups(customisation);
    Stack stack;
    customisation.InstallOn(stack.radio);
    const Bytes list = customisation.ParameterListReply();
    const Bytes image = customisation.UploadData();
    CustomisationStore store(0, 0, host.ruleFilePath.c_str(), 3);
    store.SetDefaults();
    host.activeStore = &store;
    OwnNumbering mapping;
    double elapsed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto listReply = stack.Read(radio::MSG_READ_PARAMETER_LIST, list);
        const auto data = stack.Read(radio::MSG_UPLOAD_CUSTOMISATION, image);
        if (!listReply || !data) {
            state.SkipWithError("the radio's replies did not arrive whole");
            break;
        }
        const auto result = DecodeCustomisationData(store, data->data(), data->size(), mapping, {false, false});
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.succeeded) {
            state.SkipWithError(result.failureMessage.c_str());
            break;
        }
    }
    host.activeStore = nullptr;
    const double wireSeconds = static_cast<double>(list.size() + image.size()) * 10.0 / kBaud;
    const double perUpload = elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["reply_bytes"] = static_cast<double>(list.size() + image.size());
    state.counters["wire_s"] = wireSeconds;
    state.counters["elapsed_to_wire"] = perUpload / wireSeconds;
}
BENCHMARK(BM_UploadPaced38400)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
