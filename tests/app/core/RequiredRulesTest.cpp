// What the program requires of its rule file: a rule for every rule index of the installation's
// own rule file. A damaged rule file gets past neither the reader nor this check.

#include "app/core/RequiredRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "model/CustomisationStore.h"
#include "model/ModelTestSupport.h"
#include "model/RuleFileFixture.h"
#include "tests/app/core/DamagedRuleFiles.h"

using ::testing::StartsWith;

namespace {

using RequiredRulesTest = RuleFileFixture;

// A required index is covered by a rule of that index or by a rule whose "?" stands for it.
TEST_F(RequiredRulesTest, NamesTheRequiredIndicesThatNoRuleCovers) {
  auto rules = Read("10,TYPE_BYTE,0,9,1,Ten\n@1,30.?,1,9,TYPE_BYTE,0,9,1,List\n");
  const std::vector<CParamIndex> required = {
      CParamIndex(10), CParamIndex(30, 5), CParamIndex(901, 1), CParamIndex(40, CParamIndex::kAny),
      CParamIndex(30, CParamIndex::kAny)};
  EXPECT_TRUE(ThrowsRulesError(
      [&] { CheckRequiredRules(*rules, required); },
      "It has no rule for 2 of the 5 parameters the program needs: 901.1, 40.?", 0));
  EXPECT_NO_THROW(CheckRequiredRules(*rules, {CParamIndex(10), CParamIndex(30, 1)}));
}

// The list comes from the installation's rule file, whose every band has its own block of
// frequency rules: those are not required, whatever band is in use.
TEST_F(RequiredRulesTest, TheInstalledRuleFileHasEveryRuleTheProgramNeeds) {
  const std::vector<CParamIndex>& required = RequiredRuleIndices();
  auto has = [&](const CParamIndex& index) {
    return std::find(required.begin(), required.end(), index) != required.end();
  };
  for (int element = 1; element <= 8; ++element) EXPECT_TRUE(has(CParamIndex(901, element)));
  EXPECT_TRUE(has(CParamIndex(3300, CParamIndex::kAny, 1)));
  EXPECT_FALSE(has(CParamIndex(1000)));
  for (const char* band : {"TS", "XB", ""}) {
    host.radioBand = band;
    CLevel1Rules rules(0, 0, 3, InstalledRuleFile());
    EXPECT_NO_THROW(CheckRequiredRules(rules)) << band;
  }
}

class DamagedRuleFileTest : public RuleFileFixture,
                            public ::testing::WithParamInterface<DamagedRuleFile> {};

// Each is refused with the reader's, the check's or the defaults' CRulesError, as start-up
// reads it and builds the first customisation from it.
TEST_P(DamagedRuleFileTest, IsRefusedWithItsReason) {
  host.radioBand = "TS";
  const std::string path = WriteRules(GetParam().text, "TestRule.dat");
  try {
    CustomisationStore store(0, 0, path.c_str(), 3);
    CheckRequiredRules(store);
    store.SetDefaults();
    ADD_FAILURE() << "accepted";
  } catch (const CRulesError& error) {
    EXPECT_THAT(error.GetMessage(), StartsWith(GetParam().reason));
  }
}

INSTANTIATE_TEST_SUITE_P(RuleFiles, DamagedRuleFileTest, ::testing::ValuesIn(DamagedRuleFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
