// The rule file: reading it with the store rebuilt from its defaults, and level-1 validation of
// every element of a maximal customisation (every talk group in use).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchModelHost.h"
#include "model/Level1Rules.h"

namespace {

const std::string kRuleFile = QV_SOURCE_DIR "/data/TestRule.dat";

void BM_ReadRuleFileAndSetDefaults(benchmark::State& state) {
  BenchModelHost host;
  for (auto _ : state) {
    CLevel1Rules rules(0, 0, 3, kRuleFile);
    rules.SetDefaults();
    benchmark::DoNotOptimize(&rules);
  }
}
BENCHMARK(BM_ReadRuleFileAndSetDefaults)->Unit(benchmark::kMillisecond);

void BM_ValidateEveryElement(benchmark::State& state) {
  BenchModelHost host;
  CLevel1Rules rules(0, 0, 3, kRuleFile);
  rules.SetDefaults();
  // Every talk group in use, so that its fields are enabled and checked.
  for (int number = 3300; number <= 3309; ++number)
    for (int group = 1; group <= 200; ++group) rules.SetText(CParamIndex(number, group, 1), "100");
  std::vector<CParamIndex> elements;
  CParamIndex index;
  try {
    for (elements.push_back(rules.FirstParameter(index));;
         elements.push_back(rules.NextParameter(index)))
      ;
  } catch (const CRulesError&) {
  }

  std::string message;
  for (auto _ : state) {
    int valid = 0;
    for (const CParamIndex& element : elements) valid += rules.ValidateParameter(element, message);
    benchmark::DoNotOptimize(valid);
  }
  state.counters["elements"] = static_cast<double>(elements.size());
}
BENCHMARK(BM_ValidateEveryElement)->Unit(benchmark::kMillisecond);

}  // namespace
