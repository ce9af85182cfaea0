// The installation's rule file read whole for every band: its defaults fill a store and each
// default passes its own rule's level-1 check. Every parameter is shown and enabled here, so
// that no default escapes its check by being hidden or disabled.

#include <gtest/gtest.h>

#include <string>

#include "RuleFileFixture.h"

namespace {

class EveryParameterChecked : public CLevel1Rules {
 public:
  using CLevel1Rules::CLevel1Rules;
  bool IsParameterVisible(const CParamIndex&) override { return true; }
  bool IsParameterEnabled(const CParamIndex&) override { return true; }
};

class InstalledRuleFileTest : public RuleFileFixture,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(InstalledRuleFileTest, EveryDefaultPassesItsOwnRule) {
  host.radioBand = GetParam();
  host.programmerVersion = "1.0";
  EveryParameterChecked rules(0, 0, 3, InstalledRuleFile());
  rules.SetDefaults();
  // The defaults give a BK1 in band TS; frequency texts follow the band of the rules read.
  rules.SetText(CParamIndex(901, 2), GetParam());
  for (const char* type : {"BK1", "AKE"}) {
    rules.CParamData::SetText(CParamIndex(901, 1), type);
    CParamIndex index;
    int checked = 0;
    try {
      for (rules.FirstParameter(index);; rules.NextParameter(index), ++checked) {
        std::string message;
        EXPECT_TRUE(rules.ValidateParameter(index, message))
            << type << " " << index.GetIndex() << "." << index.GetSubIndex1() << "."
            << index.GetSubIndex2() << ": " << message;
      }
    } catch (const CRulesError& error) {
      ASSERT_EQ(error.GetCode(), RULES_ERROR_END_OF_WALK) << error.GetMessage();
    }
    EXPECT_GT(checked, 10000);
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, InstalledRuleFileTest,
                         ::testing::Values("TN", "TT", "TW", "TG", "TR", "TL", "TS", "TZ", "U0",
                                           "UC", "UD", "W2", "WB", "TK", "XB"));

}  // namespace
