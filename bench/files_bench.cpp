// Saving and loading a maximal customisation in each file format: every parameter of the
// installed rule file, all 2000 talk groups in use and every folder named and flagged; and
// loading a file with tens of thousands of parameters the rule file does not know.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/BenchModelHost.h"
#include "model/BinaryArchive.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"

namespace {

constexpr int kFolders = 205;

std::unique_ptr<CustomisationStore> MaximalStore() {
  auto store = std::make_unique<CustomisationStore>(0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3);
  store->SetDefaults();
  for (int number = 3300; number <= 3309; ++number)
    for (int group = 1; group <= 200; ++group) {
      store->SetText(CParamIndex(number, group, 1), std::to_string(group));
      store->SetText(CParamIndex(number, group, 2), "Group " + std::to_string(group));
    }
  for (int folder = 0; folder < kFolders; ++folder) {
    store->SetText(CParamIndex(3800, folder), "Folder " + std::to_string(folder));
    store->SetText(CParamIndex(3805, folder), "1");
  }
  return store;
}

void BM_Save(benchmark::State& state, const char* name) {
  BenchModelHost host;
  auto store = MaximalStore();
  std::size_t bytes = 0;
  for (auto _ : state) {
    CArchive ar(CArchive::store, name);
    store->Serialize(ar);
    bytes = ar.Bytes().size();
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Load(benchmark::State& state, const char* name) {
  BenchModelHost host;
  auto store = MaximalStore();
  CArchive saved(CArchive::store, name);
  store->Serialize(saved);
  for (auto _ : state) {
    CArchive ar(CArchive::load, name, saved.Bytes());
    store->Serialize(ar);
  }
}

// The user answers Yes To All to the question about parameters the rule file does not know.
class YesToAllHost : public BenchModelHost {
 public:
  int AskUnknownParameter(const std::string&) override { return kAnswerYesToAll; }
};

// The working copy's name: its load converts no legacy groups, so nearly all of its time goes
// to the unknown parameters.
constexpr char kUnknownFile[] = "untitled.cst";

// A binary file with a blank header, `store`'s hardware code and `count` parameters that its rule
// file does not know, each a record of two extra-type bytes; empty when the rule file leaves too
// few parameter numbers free.
std::string FileWithUnknownParameters(CustomisationStore& store, int count) {
  CArchive file(CArchive::store, kUnknownFile);
  const std::string blankHeader(512, '\0');
  file.Write(blankHeader.data(), blankHeader.size());
  file.WriteString(store.GetHardwareCode());
  for (int tabGroup = 0; tabGroup < 13; ++tabGroup) file << std::uint32_t{0};
  for (int number = 1; number < 0xFFFF && count > 0; ++number) {
    if (number == 901 || store.HoldsParameter(CParamIndex(number)) || store.IsListParameter(number))
      continue;
    file << number << std::int32_t{-1} << std::int32_t{-1} << std::int32_t{TYPE_EXTRA}
         << std::uint32_t{2} << static_cast<std::uint8_t>(number >> 8)
         << static_cast<std::uint8_t>(number);
    --count;
  }
  file << std::uint32_t{0xFFFF};
  return count > 0 ? std::string() : file.Bytes();
}

// Each load starts from the installed store, which does not know the added parameters yet. The
// allocator keeps the memory freed between iterations, so that every size measures the load
// rather than, from some size on, the page faults of memory handed back to the system.
void BM_LoadUnknownParameters(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  YesToAllHost host;
  auto store = std::make_unique<CustomisationStore>(0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3);
  store->SetDefaults();
  const std::string bytes = FileWithUnknownParameters(*store, static_cast<int>(state.range(0)));
  if (bytes.empty()) {
    state.SkipWithError("the rule file leaves too few parameter numbers free");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    store = std::make_unique<CustomisationStore>(0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3);
    store->SetDefaults();
    state.ResumeTiming();
    CArchive ar(CArchive::load, kUnknownFile, bytes);
    store->Serialize(ar);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_Save, cst, "large.cst")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, cst, "large.cst")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, csa, "large.csa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, csa, "large.csa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, csu, "large.csu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, csu, "large.csu")->Unit(benchmark::kMillisecond);
// Last: it changes the allocator's settings for the rest of the program.
BENCHMARK(BM_LoadUnknownParameters)
    ->Arg(6875)
    ->Arg(13750)
    ->Arg(27500)
    ->Arg(55000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
