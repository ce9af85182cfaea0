/*
 * Checks the pass that turns texts received from the radio into the program's code page, in place
 * in the parameter store. The character set in parameter 8301 decides whether anything is
 * converted, so it has to be set before ConvertReceivedTexts runs. The result is empty on success,
 * or the index of the parameter that failed.
 */
#include "radio/codec/WideStringPass.h"

#include <gtest/gtest.h>

#include "model/InstalledStoreFixture.h"

namespace {

class WideStringPassTest : public InstalledStoreFixture {
 protected:
  // Gives the stored string itself, so a test can put raw bytes in and see them change. The cast
  // is unchecked: the index must be that of a string parameter.
  std::string& Stored(const CParamIndex& index) {
    return *static_cast<std::string*>((*store)[index]);
  }
  // The pass over a customisation of the Cyrillic set, or of Latin 1.
  std::optional<int> ConvertAsRead(bool cyrillic) {
    SetRaw(CParamIndex(8301), cyrillic ? "5" : "1");
    return radio::ConvertReceivedTexts(*store);
  }
};

// A name keeps the characters the radio held for it: no blanks are added to fill its field.
TEST_F(WideStringPassTest, TalkGroupNamesKeepWhatTheRadioHeldAndARussianOneItsLetters) {
  store->AddToDownloadList(3300, 1);
  Stored(CParamIndex(3300, 1, 2)) = "ABC";
  EXPECT_EQ(ConvertAsRead(false), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3300, 1, 2)), "ABC");
  EXPECT_EQ(Stored(CParamIndex(3300, 200, 2)), "");

  Stored(CParamIndex(3300, 2, 2)) = "\xB0\xCF";
  EXPECT_EQ(ConvertAsRead(true), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3300, 2, 2)), "\xC0\xDF");
}

TEST_F(WideStringPassTest, RussianTextsOfTheCyrillicSetComeBackFromTheRadiosCodePage) {
  store->AddToDownloadList(3100, 1);
  store->AddToDownloadList(7560, 1);
  store->AddToDownloadList(3605, 1);  // a number of the set that the rules make a number
  // The bytes go from ISO 8859-5 to Windows-1251. Letters such as B0 move up by 0x10, but AB
  // becomes 8E, F0 becomes B9 and AD stays, so adding an offset would not do.
  Stored(CParamIndex(3100, 1)) = "\xB0\xAB\xAD\xF0";
  Stored(CParamIndex(7560)) = "\xB0";
  EXPECT_EQ(ConvertAsRead(true), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "\xC0\x8E\xAD\xB9");
  EXPECT_EQ(Stored(CParamIndex(7560)), "\xB0");

  Stored(CParamIndex(3100, 1)) = "\xB0";
  EXPECT_EQ(ConvertAsRead(false), std::nullopt);
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "\xB0");
}

class ShortTalkGroupTableTest : public RuleFileFixture {};

TEST_F(ShortTalkGroupTableTest, ATalkGroupTableWithoutItsTwoHundredNamesFailsThePass) {
  CustomisationStore store(0, 0,
                           WriteRules("@1,3300.?.2,1,100,TYPE_STRING,,,,Name,size=16\n"
                                      "@1,3100.?,1,2,TYPE_STRING,,,,Text,size=16\n"
                                      "8301,TYPE_BYTE,0,60,5,Character Set\n")
                               .c_str(),
                           3);
  // Sets 8301 to its default of 5, the Cyrillic set, without which the text of 3100 would stay as
  // it is.
  store.SetDefaults();
  store.AddToDownloadList(3100, 1);
  store.AddToDownloadList(3300, 1);
  *static_cast<std::string*>(store[CParamIndex(3100, 1)]) = "\xB0";
  // The pass does not roll back: 3100 is already converted when 3300, which has 100 names here,
  // fails.
  EXPECT_EQ(radio::ConvertReceivedTexts(store), std::optional<int>(3300));
  EXPECT_EQ(*static_cast<std::string*>(store[CParamIndex(3100, 1)]),
            "\xC0");  // converted before the failure
}

}  // namespace
