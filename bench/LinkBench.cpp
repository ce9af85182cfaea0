// The link stack against the simulated radio over a pseudo-terminal: requests per second and
// cost per 256-byte segment unpaced, and the payload rate of a 64 KB bulk transfer with the
// radio pacing its line at 38400 baud, as a fraction of what the line allows.

#include "BenchLinkStack.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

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

void BM_BulkPaced38400(benchmark::State& state) {
  RunPacedBulk(state, radio::MSG_DOWNLOAD_CUSTOMISATION, BulkPayload(64 * 1024), 38400);
}
BENCHMARK(BM_BulkPaced38400)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
