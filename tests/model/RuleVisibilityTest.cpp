// Which parameters are shown and enabled: product types, other parameters' values, access level,
// View > Legacy and a radio link.

#include <gtest/gtest.h>

#include <string>

#include "RuleFileFixture.h"

namespace {

// Each line gives an index, a type, the limits, the default and a name, with options such as
// legacy=true at the end. The lines opening with @1 have a ? in place of a sub-index, so that
// 3300.4.6 exists without a line of its own. The default of 3360, 65535, lies above its maximum of
// 2047 and serves as the empty value.
constexpr const char* kRules =
    "27,TYPE_12NC,,,0000 000 00000,Console 2 Code\n"
    "901.1,TYPE_STRING,,,BK1,Product Type\n"
    "1500,TYPE_BYTE,0,255,0,Legacy Value,legacy=true\n"
    "3205,TYPE_BYTE,0,255,0,Portable Only\n"
    "@1,3300.?.1,1,5,TYPE_WORD,0,2047,1,Talk Group Number\n"
    "@1,3300.?.5,1,5,TYPE_NUMERIC,0,35,1,Talk Group Mode\n"
    "@1,3300.?.6,1,5,TYPE_WORD,0,65535,0,Talk Group Channel\n"
    "3360,TYPE_WORD,0,2047,65535,UDSL Member\n"
    "6140,TYPE_BYTE,0,255,0,Security Programming State,rdonly=true\n"
    "7160,TYPE_BYTE,0,255,0,Mobile Option\n"
    "7500,TYPE_STRING,,,Standard,Battery Type\n"
    "7530,TYPE_BYTE,0,255,0,Battery Value\n";

class RuleVisibilityTest : public RuleFileFixture {
 protected:
  // Tests lean on these defaults for whatever they do not set, such as BK1 in 901.1 and 1 as the
  // talk group number.
  void SetUp() override {
    rules = Read(kRules);
    rules->SetDefaults();
  }
  bool Visible(const CParamIndex& index) { return rules->IsParameterVisible(index); }
  bool Enabled(const CParamIndex& index) { return rules->IsParameterEnabled(index); }

  std::unique_ptr<CLevel1Rules> rules;
};

TEST_F(RuleVisibilityTest, ProductTypeDecidesWhatIsShown) {
  // Set first so that only the product type can hide 7530 on a BK6; the default, Standard, would
  // hide it by itself.
  rules->SetText(CParamIndex(7500), "Intelligent");
  rules->SetText(CParamIndex(901, 1), "BK6");
  EXPECT_FALSE(Visible(CParamIndex(3205)));
  EXPECT_FALSE(Visible(CParamIndex(7530)));
  EXPECT_FALSE(Visible(CParamIndex(7160)));
  EXPECT_TRUE(Visible(CParamIndex(27)));
  rules->SetText(CParamIndex(901, 1), "BK1");
  EXPECT_FALSE(Visible(CParamIndex(27)));
  EXPECT_TRUE(Visible(CParamIndex(7160)));
  rules->SetText(CParamIndex(901, 1), "AK1");
  EXPECT_TRUE(Visible(CParamIndex(7530)));
  rules->SetText(CParamIndex(7500), "Standard");  // battery values need an intelligent battery
  EXPECT_FALSE(Visible(CParamIndex(7530)));
}

TEST_F(RuleVisibilityTest, SecurityStateIsForEngineeringOnlyEvenWhenReadOnly) {
  rules->SetAccessLevel(2);
  EXPECT_FALSE(Visible(CParamIndex(6140)));
  rules->SetAccessLevel(3);
  EXPECT_TRUE(Visible(CParamIndex(6140)));
}

TEST_F(RuleVisibilityTest, LegacyParametersShowWithViewLegacyAndALinkLeavesItToTheAccessLevel) {
  EXPECT_FALSE(Visible(CParamIndex(1500)));
  host.showLegacy = true;
  EXPECT_TRUE(Visible(CParamIndex(1500)));
  // Once a link has been up, showLegacy, still true here, no longer keeps the parameter on view:
  // SetParameterVisible(false) hides it, and access level 0 hides it even after
  // SetParameterVisible(true).
  host.linkWasUp = true;
  rules->SetParameterVisible(CParamIndex(1500), false);
  EXPECT_FALSE(Visible(CParamIndex(1500)));
  rules->SetParameterVisible(CParamIndex(1500), true);
  EXPECT_TRUE(Visible(CParamIndex(1500)));
  rules->SetAccessLevel(0);
  EXPECT_FALSE(Visible(CParamIndex(1500)));
}

TEST_F(RuleVisibilityTest, TalkGroupFieldsFollowTheGroupNumberAndMode) {
  const CParamIndex channel(3300, 4, 6);
  rules->SetText(CParamIndex(3300, 4, 5), "2");
  EXPECT_FALSE(Enabled(channel));
  rules->SetText(CParamIndex(3300, 4, 5), "1");
  EXPECT_TRUE(Enabled(channel));
  // 2047, the top of the number's range, disables the mode field as well as the channel, although
  // mode 1 alone would allow the channel.
  rules->SetText(CParamIndex(3300, 4, 1), "2047");
  EXPECT_FALSE(Enabled(channel));
  EXPECT_FALSE(Enabled(CParamIndex(3300, 4, 5)));
  // With number 100 and mode 1 the channel would be enabled, which leaves the access level as the
  // sole cause.
  rules->SetText(CParamIndex(3300, 4, 1), "100");
  rules->SetAccessLevel(0);
  EXPECT_FALSE(Enabled(channel));  // the access level still applies
}

TEST_F(RuleVisibilityTest, AnEmptyMemberIsDisabled) {
  EXPECT_FALSE(Enabled(CParamIndex(3360)));
  rules->SetText(CParamIndex(3360), "12");
  EXPECT_TRUE(Enabled(CParamIndex(3360)));
}

}  // namespace
