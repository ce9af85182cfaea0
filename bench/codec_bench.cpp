// Decoding and encoding a maximal customisation: every talk group in use (2000, replacement
// numbering, so the packed records and their text records), with the installation's rules.
#include <benchmark/benchmark.h>

#include <string>

#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/RadioTextMapping.h"
#include "tests/model/FakeModelHost.h"

namespace {

// Maps between the radio's table numbers and the store's 3300 to 3309, changing the number in
// place. A false result leaves the number as it was.
class TalkGroupMapping : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t& number) const override {
    if (number >= 4000 && number <= 4009) return number -= 700, true;
    // Both radio ranges land on the same tables: 4005 and 4145 each become 3305. The way back
    // gives 4005 only, so 4145 does not survive a round trip.
    if (number >= 4140 && number <= 4149) return number -= 840, true;
    return false;
  }
  bool ToRadioIndex(std::uint16_t& number) const override {
    if (number >= 3300 && number <= 3309) return number += 700, true;
    return false;
  }
  bool ConvertWideStrings(CustomisationStore&) const override { return true; }
};

// The host's band selects the rule file's band blocks (the talk groups' frequencies).
struct BandTsHost : FakeModelHost {
  // These are set in the constructor because the store built next already reads the rule file path
  // from this host.
  BandTsHost() {
    radioType = "BK1";
    radioBand = "TS";
    ruleFilePath = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
  }
};

// The host and the store refer to each other by address once this is built, so an instance must
// stay where it was created.
struct MaximalCustomisation {
  MaximalCustomisation() : store(0, 0, host.ruleFilePath.c_str(), 3) {
    host.documentStore = &store;
    store.SetDefaults();
    store.AddParameter(CParamIndex(8301), TYPE_BYTE);
    *static_cast<std::uint8_t*>(store[CParamIndex(8301)]) = 1;
    for (int t = 1; t <= 2000; ++t) {
      // The running number 1 to 2000 is mapped to its table and row first; the name then reuses
      // that mapped index with item 2, so both texts belong to the same group.
      const CParamIndex number = MapListIndex(CParamIndex(3300, t, 1));
      store.SetText(number, std::to_string(t));
      store.SetText(CParamIndex(number.GetIndex(), number.GetSubIndex1(), 2),
                    "GROUP " + std::to_string(t));
    }
    // Each of the ten tables is listed with 6804 + 4200 = 11004 as its size.
    for (int table = 3300; table <= 3309; ++table) store.AddToDownloadList(table, 6804 + 21 * 200);
    for (auto [number, size] :
         {std::pair{1400, 3}, {1, 12}, {23, 20}, {3360, 200}, {3107, 26 * 99}})
      store.AddToDownloadList(number, size);
  }
  // Must stay declared before the store, since members are built in this order and the store's
  // initialiser uses the host's path.
  BandTsHost host;
  CustomisationStore store;
  TalkGroupMapping mapping;
};

// The customisation is filled before the loop, so the timing covers building the image and not the
// setup.
void EncodeMaximalCustomisation(benchmark::State& state) {
  MaximalCustomisation customisation;
  for (auto _ : state) {
    auto image = BuildDownloadImage(customisation.store, true, customisation.mapping);
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(EncodeMaximalCustomisation)->Unit(benchmark::kMillisecond);

void DecodeMaximalCustomisation(benchmark::State& state) {
  MaximalCustomisation customisation;
  // Encoded once outside the timed loop. Every iteration then decodes this same image into the
  // store it was made from, which is already full.
  const auto image = BuildDownloadImage(customisation.store, true, customisation.mapping);
  for (auto _ : state) {
    auto result = DecodeCustomisationData(customisation.store, image.data(), image.size(),
                                          customisation.mapping, {true, false});
    benchmark::DoNotOptimize(result.succeeded);
  }
  state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(DecodeMaximalCustomisation)->Unit(benchmark::kMillisecond);

}  // namespace
