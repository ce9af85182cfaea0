#include "radio/codec/WideStringPass.h"

#include <gtest/gtest.h>

#include "model/InstalledStoreFixture.h"

namespace {

class WideStringPassTest : public InstalledStoreFixture {
 protected:
  std::string& Stored(const CParamIndex& index) {
    return *static_cast<std::string*>((*store)[index]);
  }
};

TEST_F(WideStringPassTest, TalkGroupNamesArePaddedForEveryCustomisation) {
  store->AddToDownloadList(3300, 1);
  Stored(CParamIndex(3300, 1, 2)) = "ABC";
  EXPECT_EQ(radio::ConvertReceivedTexts(*store, false), std::nullopt);
  const int size = store->GetSize(CParamIndex(3300, 1, 2));
  EXPECT_EQ(Stored(CParamIndex(3300, 1, 2)),
            "ABC" + std::string(static_cast<std::size_t>(size - 3), ' '));
  EXPECT_EQ(Stored(CParamIndex(3300, 200, 2)).size(), static_cast<std::size_t>(size));
}

TEST_F(WideStringPassTest, RussianTextsOfTheCyrillicSetComeBackFromTheRadiosCodePage) {
  store->AddToDownloadList(3100, 1);
  store->AddToDownloadList(7560, 1);
  store->AddToDownloadList(3605, 1);  // a number of the set that the rules make a number
  Stored(CParamIndex(3100, 1)) = "\xB0\xAB\xAD";
  Stored(CParamIndex(7560)) = "\xB0";
  EXPECT_EQ(radio::ConvertReceivedTexts(*store, true), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "\xC0\x8E\x97");
  EXPECT_EQ(Stored(CParamIndex(7560)), "\xB0");

  Stored(CParamIndex(3100, 1)) = "\xB0";
  EXPECT_EQ(radio::ConvertReceivedTexts(*store, false), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "\xB0");
}

class ShortTalkGroupTableTest : public RuleFileFixture {};

TEST_F(ShortTalkGroupTableTest, ATalkGroupTableWithoutItsTwoHundredNamesFailsThePass) {
  CustomisationStore store(0, 0,
                           WriteRules("@1,3300.?.2,1,100,TYPE_STRING,,,,Name,size=16\n"
                                      "@1,3100.?,1,2,TYPE_STRING,,,,Text,size=16\n")
                               .c_str(),
                           3);
  store.SetDefaults();
  store.AddToDownloadList(3100, 1);
  store.AddToDownloadList(3300, 1);
  *static_cast<std::string*>(store[CParamIndex(3100, 1)]) = "\xB0";
  EXPECT_EQ(radio::ConvertReceivedTexts(store, true), std::optional<int>(3300));
  EXPECT_EQ(*static_cast<std::string*>(store[CParamIndex(3100, 1)]),
            "\xC0");  // converted before the failure
}

}  // namespace
