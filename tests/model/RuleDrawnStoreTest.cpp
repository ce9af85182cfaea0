// The stores drawn from the rules that the checks over every parameter run on: every value
// passes its level-1 check, the values are far from the defaults, and a seed always gives the
// same store.

#include "model/RuleDrawnStore.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "InstalledStoreFixture.h"
#include "StoreSnapshot.h"
#include "model/ElementValue.h"
#include "model/ParamTypes.h"

namespace {

class RuleDrawnStoreTest : public InstalledStoreFixture {
 protected:
  // Every element's index and text, in key order.
  std::map<std::uint32_t, std::string> Texts() {
    std::map<std::uint32_t, std::string> texts;
    for (const CParamIndex& index : StoredElements(*store))
      texts.emplace(index.GetKey(), Raw(index));
    return texts;
  }
  // The channels (FREQUENCY, TETRACHAN) stored odd, a carrier switched off not counted.
  int OddChannels() {
    int odd = 0;
    for (const CParamIndex& index : StoredElements(*store)) {
      const int type = store->GetParameterType(index);
      if (type != TYPE_FREQUENCY && type != TYPE_TETRACHAN) continue;
      const auto channel = std::get<std::uint16_t>(ReadElementValue(*store, index));
      if (channel % 2 == 1 && channel != 0xFFFF) ++odd;
    }
    return odd;
  }
};

class EachProductType : public RuleDrawnStoreTest,
                        public ::testing::WithParamInterface<RuleProductType> {};

TEST_P(EachProductType, EveryDrawnValuePassesItsLevelOneCheck) {
  const RuleProductType& type = GetParam();
  MakeStore(type.code, type.band);
  const auto defaults = Texts();
  FillFromRules(*store, 7);

  const auto drawn = Texts();
  ASSERT_EQ(drawn.size(), defaults.size());
  std::size_t changed = 0;
  for (const auto& [key, text] : drawn) {
    const CParamIndex index = store->GetParameter(key);
    std::string message;
    EXPECT_TRUE(store->ValidateParameter(index, message)) << message << " \"" << text << "\"";
    if (text != defaults.at(key)) ++changed;
  }
  // Most values differ from the defaults: a store drawn from the rules is not the blank one.
  EXPECT_GT(changed, drawn.size() / 2);
  // A radio holds every channel of its rules, whatever its frequency texts show: odd channels
  // are drawn too, where the texts step by two channels (an older radio in XB) as well.
  EXPECT_GT(OddChannels(), 100);
  EXPECT_EQ(store->GetHardwareCode(), type.HardwareCode());
  EXPECT_EQ(Raw(CParamIndex(901, 1)), type.code);
  EXPECT_EQ(Raw(CParamIndex(901, 2)), type.band);
}

INSTANTIATE_TEST_SUITE_P(RuleProductTypes, EachProductType, ::testing::ValuesIn(RuleProductTypes()),
                         [](const auto& info) { return info.param.code + info.param.band; });

TEST_F(RuleDrawnStoreTest, ASeedAlwaysDrawsTheSameStore) {
  MakeStore("AK5", "XB");
  FillFromRules(*store, 11);
  const auto first = Texts();
  MakeStore("AK5", "XB");
  FillFromRules(*store, 11);
  EXPECT_EQ(Texts(), first);
  MakeStore("AK5", "XB");
  FillFromRules(*store, 12);
  EXPECT_NE(Texts(), first);
}

}  // namespace
