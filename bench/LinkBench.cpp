// The link stack against the simulated radio over a pseudo-terminal: requests per second and
// cost per 256-byte segment unpaced, and the payload rate of a 64 KB bulk transfer with the
// radio pacing its line at 38400 baud, as a fraction of what the line allows.

#include "BenchLinkStack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

Bytes BulkPayload(std::size_t size) {
  Bytes data(size);
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>(0x20 + i % 0x50);  // no DLE, so no stuffing
  return data;
}

void BM_RequestsUnpaced(benchmark::State& state) {
  BenchLinkStack stack(0);
  for (auto _ : state) {
    if (!stack.Request(radio::REQ_SEND | 0x029D8503)) {
      state.SkipWithError("request stalled");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RequestsUnpaced)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BulkSegmentsUnpaced(benchmark::State& state) {
  BenchLinkStack stack(0);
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
BENCHMARK(BM_BulkSegmentsUnpaced)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Bytes on the line for one envelope of `dataLength` bytes: the data frame, the radio's
// acknowledgement, its reply frame (echo and status) and the acknowledgement of the reply.
constexpr std::size_t kFrameOverhead = 3 + 4 + 2 + 2;
constexpr std::size_t EnvelopeLineBytes(std::size_t dataLength) {
  return (kFrameOverhead + 6 + dataLength) + kFrameOverhead + (kFrameOverhead + 6 + 2) +
         kFrameOverhead;
}

void BM_BulkPaced38400(benchmark::State& state) {
  constexpr int kBaud = 38400;
  BenchLinkStack stack(kBaud);
  const Bytes image = BulkPayload(64 * 1024);
  const std::size_t segments = image.size() / 256;
  const std::size_t lineBytes =
      EnvelopeLineBytes(2) + segments * EnvelopeLineBytes(256) + EnvelopeLineBytes(0);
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
