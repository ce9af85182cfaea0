// A full silent level-2 pass over a maximal customisation: 2000 talk groups in use, every
// folder 0 to 200 full (75 members), ten full scan lists and four full multigroups, on a
// newer product type so that the scan-list entries are looked up in the folders.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "model/Level2Rules.h"
#include "model/QuietModelHost.h"

namespace {

void Set(CLevel2Rules& store, const CParamIndex& index, const std::string& text) {
  store.CParamData::SetText(index, text);
}

CParamIndex Group(int group, int field) { return MapListIndex(CParamIndex(3300, group, field)); }

std::unique_ptr<CLevel2Rules> MaximalCustomisation() {
  auto store = std::make_unique<CLevel2Rules>(0, 0, 3, QV_SOURCE_DIR "/data/TestRule.dat");
  store->SetDefaults();
  Set(*store, CParamIndex(901, 1), "AK5");
  Set(*store, CParamIndex(6010, 1), "0123456789ABCDEF0123");
  for (int group = 1; group <= 2000; ++group) {
    Set(*store, Group(group, 1), std::to_string(group));
    Set(*store, Group(group, 3), "262:1:" + std::to_string(group));
  }
  // Groups 1991 to 2000 stand for the ten scan lists, whose entries are groups 1 to 100.
  for (int udsl = 0; udsl < 10; ++udsl) {
    Set(*store, Group(1991 + udsl, 9), "1");
    Set(*store, Group(1991 + udsl, 10), std::to_string(udsl + 1));
    for (int entry = 0; entry < 10; ++entry) {
      const int group = udsl * 10 + entry + 1;
      Set(*store, CParamIndex(3360, udsl, entry), std::to_string(group));
      Set(*store, CParamIndex(3364, udsl, entry), std::to_string((group - 1) / 75));
    }
  }
  for (int multigroup = 0; multigroup < 4; ++multigroup)
    for (int member = 0; member < 10; ++member)
      Set(*store, CParamIndex(3390, multigroup, member),
          std::to_string(101 + multigroup * 10 + member));
  // Folder f holds groups f * 75 + 1 onwards, wrapping within 1 to 1990.
  for (int folder = 0; folder <= 200; ++folder) {
    Set(*store, CParamIndex(3800, folder), "Folder " + std::to_string(folder));
    Set(*store, CParamIndex(3805, folder), "1");
    for (int slot = 0; slot < 75; ++slot) {
      const CParamIndex member =
          folder == 0 ? CParamIndex(3810, slot)
                      : CParamIndex(3820 + (folder - 1) / 20, (folder - 1) % 20, slot);
      Set(*store, member, std::to_string((folder * 75 + slot) % 1990 + 1));
    }
  }
  return store;
}

void BM_SilentLevel2Pass(benchmark::State& state) {
  QuietModelHost host(QV_SOURCE_DIR "/data/TestRule.dat", "BK1", "TN");
  ModelHost::Install(&host);
  auto store = MaximalCustomisation();
  CParamIndex failed;
  std::string message;
  std::int64_t steps = 0;
  for (auto _ : state) {
    store->Validate(CLevel2Rules::ACTION_STOP, &failed, &message);
    store->Validate(CLevel2Rules::ACTION_START, &failed, &message);
    for (int result = 0; result != CLevel2Rules::RESULT_PASS_ENDED; ++steps) {
      result = store->Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
      if (result == CLevel2Rules::RESULT_VIOLATION)
        throw std::runtime_error("the maximal customisation fails: " + message);
    }
  }
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  ModelHost::Install(nullptr);
}
BENCHMARK(BM_SilentLevel2Pass)->Unit(benchmark::kMillisecond);

}  // namespace
