/*
 * Checks how a store takes a hardware code, splits it over elements 901.1 to 901.8 and puts it
 * together again. Setting a code also passes its type and band on to the host's settings, and a
 * store without a code builds one from those settings, so the fake host is state that the stores
 * of one test share. The flag given to SetHardwareCode decides whether the user is told: the tests
 * passing false expect no info box, those passing true expect one or two, unless the code is
 * refused.
 */
#include <gtest/gtest.h>

#include "InstalledStoreFixture.h"
#include "ModelTestSupport.h"

namespace {

CParamIndex I(int n, int s1 = -1) { return CParamIndex(n, s1); }

class StoreHardwareCodeTest : public InstalledStoreFixture {
 protected:
  // XB is in this list and QQ is not, which is what sends the two band tests down different paths.
  StoreHardwareCodeTest() { host.bands = {"TN", "TG", "TS", "XB"}; }

  // A bar closes each element, so an empty one still shows: six empty elements after T give
  // "T|||||||".
  std::string Elements() {
    std::string joined;
    for (int i = 1; i <= 8; ++i) joined += Raw(I(901, i)) + "|";
    return joined;
  }
};

TEST_F(StoreHardwareCodeTest, SilentCodeSpreadsOverTheElementsAndTheSettingsFollow) {
  // The 15 characters are cut into widths of 3, 2, 1, 2, 1, 1, 1 and 4.
  store->SetHardwareCode("AK5TG0123456789", false);
  EXPECT_EQ(Elements(), "AK5|TG|0|12|3|4|5|6789|");
  EXPECT_EQ(host.radioType, "AK5");
  EXPECT_EQ(host.radioBand, "TG");
  EXPECT_TRUE(host.infoBoxes.empty());
  EXPECT_EQ(host.selectedTabs, (std::vector<int>{13, 0}));
  EXPECT_EQ(store->GetHardwareCode(), "AK5TG0123456789");
  std::string productType;
  store->GetStoredHardwareCode(productType);
  EXPECT_EQ(productType, "AK5");
}

TEST_F(StoreHardwareCodeTest, ShortCodeEmptiesTheElementsItDoesNotReach) {
  store->SetHardwareCode("BK1T", false);
  EXPECT_EQ(Elements(), "BK1|T|||||||");
}

TEST_F(StoreHardwareCodeTest, NewTypeResetsOnlyWhatTheTypeLacks) {
  // The host must start on another type than the BK1 set below, or there would be no change of
  // type to react to.
  host.radioType = "BK6";
  SetRaw(I(3210), "0");             // hidden on a BK1
  SetRaw(I(27), "1234 567 89012");  // hidden on every type but the newer mobiles
  SetRaw(I(7160), "9");             // shown on the older mobiles
  SetRaw(I(2982), "3");             // a legacy parameter the BK1 does have
  store->SetHardwareCode("BK1TS0000000000", true);
  ASSERT_EQ(host.infoBoxes.size(), 2u);
  EXPECT_EQ(host.infoBoxes[0].rfind("WARNING  The Connected radio has less talkgroups", 0), 0u);
  EXPECT_EQ(Raw(I(3210)), "1");
  EXPECT_EQ(Raw(I(27)), "0 0 0");
  EXPECT_EQ(Raw(I(7160)), "9");
  EXPECT_EQ(Raw(I(2982)), "3");
}

TEST_F(StoreHardwareCodeTest, UnknownBandIsAppliedWithoutNewRules) {
  SetRaw(I(1000), "1234");
  store->SetHardwareCode("AK1QQ0000000000", true);
  ASSERT_EQ(host.infoBoxes.size(), 1u);
  EXPECT_EQ(host.infoBoxes[0].rfind("THE RADIO CONTAINS AN UNKNOWN FREQUENCY BAND QQ", 0), 0u);
  EXPECT_EQ(Raw(I(901, 2)), "QQ");
  EXPECT_EQ(host.radioBand, "QQ");
  EXPECT_EQ(Raw(I(1000)), "1234");
}

TEST_F(StoreHardwareCodeTest, KnownBandInstallsItsRulesAndDefaults) {
  SetRaw(I(1000), "1234");
  store->SetHardwareCode("BK1XB0000000000", true);
  ASSERT_EQ(host.infoBoxes.size(), 1u);
  EXPECT_EQ(host.radioBand, "XB");
  EXPECT_EQ(Raw(I(1000)), "800");
  EXPECT_EQ(store->GetMax(I(1000)), "11040");
}

TEST_F(StoreHardwareCodeTest, FirstAskBuildsTheCodeFromTheSettings) {
  host.radioType = "AK5";
  // The type and band come from the host and ten zeros fill the rest. Asking also stores the code,
  // as the next check of 901.1 shows.
  EXPECT_EQ(store->GetHardwareCode(), "AK5TS0000000000");
  EXPECT_EQ(Raw(I(901, 1)), "AK5");
  EXPECT_TRUE(host.infoBoxes.empty());
}

// A customisation other than the document's (a file loaded for a download) takes its own code,
// and builds a missing one from its own elements; the document's stays as it was.
TEST_F(StoreHardwareCodeTest, ItActsOnTheStoreItIsCalledOnAlone) {
  CustomisationStore loaded(0, 0, host.ruleFilePath.c_str(), 3);
  loaded.SetDefaults();
  loaded.SetHardwareCode("AK9TG0123456789", false);
  EXPECT_EQ(RawText(loaded, I(901, 1)), "AK9");
  EXPECT_EQ(RawText(loaded, I(901, 8)), "6789");
  CustomisationStore fresh(0, 0, host.ruleFilePath.c_str(), 3);
  fresh.SetDefaults();
  SetRawText(fresh, I(901, 8), "4321");
  // AK9 and TG match the settings that the call on the other store left in the host, while 4321 is
  // this store's own element; nothing of the other store's 6789 appears.
  EXPECT_EQ(fresh.GetHardwareCode(), "AK9TG0000004321");
  EXPECT_EQ(Elements(), "BK1|TS|0|00|0|0|0|0000|");
}

TEST_F(StoreHardwareCodeTest, CustomisationWithoutHardwareCodeIsRefusedWhole) {
  // These rules define 901.1 alone, so the code has no elements 2 to 8 to go to. The refusal has
  // to come before the first write: neither 901.1 nor the host's type may change.
  CustomisationStore bare(0, 0, WriteRules("901.1,TYPE_STRING,,,BK1,Product Type\n").c_str(), 3);
  bare.SetDefaults();
  EXPECT_THROW(bare.SetHardwareCode("AK5TG0000000000", true), CRulesError);
  EXPECT_EQ(RawText(bare, I(901, 1)), "BK1");
  EXPECT_EQ(host.radioType, "BK1");
  EXPECT_TRUE(host.infoBoxes.empty());
}

}  // namespace
