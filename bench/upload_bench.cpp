// A customisation upload from the simulated radio pacing its line at 38400 baud: the parameter
// list and the customisation data of a maximal customisation (every parameter of the
// installation's rules the radio can lay out; every record has its full size whatever it
// holds) through the real serial port, data
// link and transaction layers, then decoded into a store. Reported as the ratio of the elapsed
// time to the wire time of the replies' bytes at that rate (elapsed_to_wire), and to the wire
// time of every frame and acknowledgement the exchange needs (elapsed_to_line).

#include "BenchLinkStack.h"
#include "BenchModelHost.h"
#include "model/CustomisationStore.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimCustomisation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kBaud = 38400;
// A data frame's bytes around its payload and an acknowledgement frame, as LinkBench counts them.
constexpr std::size_t kFrameOverhead = 3 + 4 + 2 + 2;
constexpr std::size_t kEnvelopeHeader = 6;
constexpr std::size_t kReplyHead = 2;  // the echoed code and the status byte
constexpr std::size_t kSegmentContent = 254;

// Every byte on the line for one request and its multi-segment reply of `content` bytes, each
// frame followed by its acknowledgement: the least time the protocol allows, one frame at a time.
std::size_t ExchangeLineBytes(std::size_t content) {
  const auto frame = [](std::size_t payload) {
    return kFrameOverhead + kEnvelopeHeader + payload + kFrameOverhead;
  };
  const std::size_t segments =
      std::max<std::size_t>(1, (content + kSegmentContent - 1) / kSegmentContent);
  std::size_t bytes =
      frame(0) + frame(kReplyHead + 2) + frame(kReplyHead);  // request, announcement, close
  for (std::size_t k = 0; k < segments; ++k)
    bytes += frame(kReplyHead +
                   std::min(kSegmentContent, content - std::min(content, k * kSegmentContent)));
  return bytes;
}

// The content of the reply to `code` when it ends with the bytes the radio holds.
std::optional<Bytes> Read(BenchLinkStack& stack, std::uint8_t code, const Bytes& expected) {
  if (!stack.Request(radio::REQ_SEND | std::uint32_t{code} << 16)) return std::nullopt;
  const auto& data = stack.pump.replies.back().data;
  if (!data || data->size() < expected.size() ||
      !std::equal(expected.begin(), expected.end(),
                  data->end() - static_cast<std::ptrdiff_t>(expected.size())))
    return std::nullopt;
  return Bytes(data->end() - static_cast<std::ptrdiff_t>(expected.size()), data->end());
}

void BM_UploadPaced38400(benchmark::State& state) {
  BenchModelHost host;
  sim::SimCustomisation customisation(host.GetRuleFilePath());
  BenchLinkStack stack(kBaud);
  customisation.InstallOn(stack.radio);
  const Bytes list = customisation.ParameterListReply();
  const Bytes image = customisation.UploadData();
  CustomisationStore store(0, 0, host.GetRuleFilePath().c_str(), 3);
  store.SetDefaults();
  const sim::LegacyNumbering numbering;
  double elapsed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto listReply = Read(stack, radio::MSG_READ_PARAMETER_LIST, list);
    const auto data = Read(stack, radio::MSG_UPLOAD_CUSTOMISATION, image);
    if (!listReply || !data) {
      state.SkipWithError("the radio's replies did not arrive whole");
      break;
    }
    const auto result =
        DecodeCustomisationData(store, data->data(), data->size(), numbering, {false, false});
    elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.succeeded) {
      state.SkipWithError(result.failureMessage.c_str());
      break;
    }
  }
  const double wireSeconds = static_cast<double>(list.size() + image.size()) * 10.0 / kBaud;
  const double lineSeconds =
      static_cast<double>(ExchangeLineBytes(list.size()) + ExchangeLineBytes(image.size())) * 10.0 /
      kBaud;
  const double perUpload =
      elapsed / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["reply_bytes"] = static_cast<double>(list.size() + image.size());
  state.counters["wire_s"] = wireSeconds;
  state.counters["elapsed_to_wire"] = perUpload / wireSeconds;
  state.counters["elapsed_to_line"] = perUpload / lineSeconds;
}
BENCHMARK(BM_UploadPaced38400)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
