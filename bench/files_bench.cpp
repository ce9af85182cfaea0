// Saving and loading a maximal customisation in each file format: every parameter of the
// installed rule file, all 2000 talk groups in use and every folder named and flagged.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchModelHost.h"
#include "model/BinaryArchive.h"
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

BENCHMARK_CAPTURE(BM_Save, cst, "large.cst")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, cst, "large.cst")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, csa, "large.csa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, csa, "large.csa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, csu, "large.csu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, csu, "large.csu")->Unit(benchmark::kMillisecond);

}  // namespace
