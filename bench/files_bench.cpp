// Saving and loading a large customisation in each file format: 2000 talk groups of 10
// fields, 35 lists of 200 elements and 3,250 single parameters (about 30,000 elements).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"
#include "model/ElementValue.h"
#include "model/ModelHost.h"

namespace {

std::string RuleFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "qv_files_bench_rules.dat";
    std::ofstream out(file);
    const char* columns[] = {"TYPE_WORD,0,2047,0", "TYPE_STRING,,,,", "TYPE_TSI,,,0 0 0",
                             "TYPE_NUMERIC,0,7,0", "TYPE_NUMERIC,0,35,0", "TYPE_FREQUENCY,800,4000,800",
                             "TYPE_NUMERIC,0,7,0", "TYPE_NUMERIC,0,7,0", "TYPE_BIT,0,1,0",
                             "TYPE_NUMERIC,0,31,0"};
    const char* sizes[] = {"", ",size=16", "", ",size=1", ",size=2", "", ",size=1", ",size=1", "", ",size=2"};
    for (int number = 3300; number <= 3309; ++number)
      for (int column = 1; column <= 10; ++column)
        out << "@1," << number << ".?." << column << ",1,200," << columns[column - 1]
            << ",Talk group field" << sizes[column - 1] << "\n";
    for (int number = 4000; number < 4035; ++number)
      out << "@1," << number << ".?,1,200,TYPE_BYTE,0,255,0,List\n";
    for (int number = 10000; number < 13250; ++number)
      out << number << (number % 2 ? ",TYPE_WORD,0,65535,0,Word" : ",TYPE_STRING,,,,Text,size=16")
          << "\n";
    return file.string();
  }();
  return path;
}

// The outside world of the model: only the clock matters here.
class BenchHost : public ModelHost {
 public:
  int GetUnicodeState() const override { return 0; }
  void SetUnicodeState(int) override {}
  std::string GetRadioBand() const override { return "TS"; }
  void RemoveAllBands() override {}
  void AddBand(const std::string&) override {}
  std::string GetProgrammerVersion() const override { return {}; }
  bool IsLinkWasUp() const override { return false; }
  bool IsShowLegacy() const override { return false; }
};

std::unique_ptr<CustomisationStore> LargeStore() {
  static BenchHost host;
  ModelHost::Install(&host);
  auto store = std::make_unique<CustomisationStore>(0, 0, RuleFile().c_str(), 3);
  const int columns[] = {TYPE_WORD, TYPE_STRING, TYPE_TSI, TYPE_NUMERIC, TYPE_NUMERIC,
                         TYPE_FREQUENCY, TYPE_NUMERIC, TYPE_NUMERIC, TYPE_BIT, TYPE_NUMERIC};
  for (int number = 3300; number <= 3309; ++number)
    for (int column = 1; column <= 10; ++column)
      store->AddListAtSubIndex2(number, 1, 200, column, columns[column - 1]);
  for (int number = 3300; number <= 3309; ++number)
    for (int row = 1; row <= 200; ++row) {
      for (int column : {2, 4, 5, 7, 8, 10})
        WriteElementValue(*store, CParamIndex(number, row, column), std::string(column == 2 ? "Group" : "1"));
      WriteElementValue(*store, CParamIndex(number, row, 3), typeTSI("1 2 3"));
    }
  for (int number = 4000; number < 4035; ++number) store->AddList(number, 1, 200, TYPE_BYTE);
  for (int number = 10000; number < 13250; ++number)
    store->AddParameter(CParamIndex(number), number % 2 ? TYPE_WORD : TYPE_STRING);
  return store;
}

void BM_Save(benchmark::State& state, const char* name) {
  auto store = LargeStore();
  for (auto _ : state) {
    CArchive ar(CArchive::store, name);
    store->Serialize(ar);
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
}

void BM_Load(benchmark::State& state, const char* name) {
  auto store = LargeStore();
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
