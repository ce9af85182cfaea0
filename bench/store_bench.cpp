// The parameter store filled with a maximal customisation's shape: 2000 talk groups of 10 fields,
// two folders of 15,000 entries, lists and a few thousand single parameters (60,250 elements).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "model/ParamData.h"
#include "model/ParamIterator.h"

namespace {

// Times filling a CParamData, looking up its elements, reading their texts and walking them all.
// The fill benchmark builds a new store in each iteration, while the others share the one that
// MaximalStore() keeps. The lookup benchmarks first collect every index with AllElements() and
// shuffle the list. The store's own walk ends with a CRulesError, whereas CParamIterator ends on
// an index of 65535.
void FillMaximal(CParamData& store) {
  for (int number = 3300; number <= 3309; ++number)
    store.AddTable(number, 1, 200, 1, 10, TYPE_WORD);
  // Two folders of 15,000 entries, each over three numbers of 250 x 20.
  for (int number = 3610; number <= 3612; ++number)
    store.AddTable(number, 1, 250, 1, 20, TYPE_WORD);
  for (int number = 3620; number <= 3622; ++number)
    store.AddTable(number, 1, 250, 1, 20, TYPE_STRING);
  for (int number = 4000; number < 4035; ++number) store.AddList(number, 1, 200, TYPE_BYTE);
  const int singleTypes[] = {TYPE_BYTE, TYPE_WORD, TYPE_BIT, TYPE_STRING, TYPE_SSI};
  // These 3250 numbers are spread evenly, 650 to each type; 10000 gets TYPE_BYTE and 10001
  // TYPE_WORD.
  for (int number = 10000; number < 13250; ++number)
    store.AddParameter(CParamIndex(number), singleTypes[number % 5]);
}

std::vector<CParamIndex> AllElements(CParamData& store) {
  std::vector<CParamIndex> indices;
  CParamIndex index;
  try {
    // The loop has no condition: the exception is its only exit. It is thrown before push_back
    // runs, so the list gains no entry for the failed step.
    for (indices.push_back(store.FirstParameter(index));;
         indices.push_back(store.NextParameter(index)))
      ;
  } catch (const CRulesError&) {
  }
  return indices;
}

CParamData& MaximalStore() {
  // Filled once, on the first call, which each caller makes before its timed loop. A benchmark
  // that changed this store would change what later ones measure.
  static const std::unique_ptr<CParamData> store = [] {
    auto filled = std::make_unique<CParamData>(0, 0);
    FillMaximal(*filled);
    return filled;
  }();
  return *store;
}

void BM_FillMaximalStore(benchmark::State& state) {
  for (auto _ : state) {
    CParamData store(0, 0);
    FillMaximal(store);
    benchmark::DoNotOptimize(&store);
  }
}
BENCHMARK(BM_FillMaximalStore)->Unit(benchmark::kMillisecond);

void BM_LookupByIndex(benchmark::State& state) {
  CParamData& store = MaximalStore();
  auto indices = AllElements(store);
  // The fixed seed gives the same order in every run, and shuffling stops lookups from simply
  // following the walk's order.
  std::shuffle(indices.begin(), indices.end(), std::mt19937(7));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store[indices[next]]);
    if (++next == indices.size()) next = 0;
  }
  state.counters["elements"] = static_cast<double>(indices.size());
}
BENCHMARK(BM_LookupByIndex);

void BM_GetTextByIndex(benchmark::State& state) {
  CParamData& store = MaximalStore();
  auto indices = AllElements(store);
  std::shuffle(indices.begin(), indices.end(), std::mt19937(7));
  std::size_t next = 0;
  // Declared outside the loop so that its buffer can be reused between reads.
  std::string text;
  for (auto _ : state) {
    store.GetText(indices[next], text);
    benchmark::DoNotOptimize(text.data());
    if (++next == indices.size()) next = 0;
  }
}
BENCHMARK(BM_GetTextByIndex);

void BM_WalkWholeStore(benchmark::State& state) {
  CParamData& store = MaximalStore();
  std::size_t visited = 0;
  for (auto _ : state) {
    CParamIndex index;
    // Reset for each pass, so the counter reports one walk and not the sum of all.
    visited = 0;
    try {
      for (store.FirstParameter(index);; store.NextParameter(index)) ++visited;
    } catch (const CRulesError&) {
    }
    benchmark::DoNotOptimize(visited);
  }
  state.counters["elements"] = static_cast<double>(visited);
}
BENCHMARK(BM_WalkWholeStore)->Unit(benchmark::kMillisecond);

void BM_SortedIterator(benchmark::State& state) {
  CParamData& store = MaximalStore();
  for (auto _ : state) {
    // The iterator is built inside the timed loop, so its construction counts too.
    CParamIterator iterator(&store);
    CParamIndex index;
    std::size_t count = 0;
    for (iterator.First(index); index.GetIndex() != 65535; iterator.Next(index)) ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_SortedIterator)->Unit(benchmark::kMillisecond);

}  // namespace
