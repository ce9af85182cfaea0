/*
 * Checks how a customisation store turns stored values into display text and typed text back into
 * values, along with its enabling and counting of parameters. The fixture writes a short rule
 * file, opens a store on it and then adds the parameters with their types. Tests put raw values
 * straight into the elements and read them through the store's text methods, or set a text and
 * read the raw value. Two tests build a store of their own, where other rules or an exact set of
 * parameters matter.
 */
#include "model/CustomisationStore.h"

#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "RuleFileFixture.h"

namespace {

constexpr char kRules[] =
    "1400,TYPE_SSI,0,16777215,1,Individual Subscriber Identity\n"
    "@1,1220.?,1,32,TYPE_WORD,0,65535,65535,Control Channel Carrier\n"
    "@1,3300.?.1,1,200,TYPE_WORD,0,2047,2047,Talk Group Number,width=5\n"
    "@1,3301.?.1,1,200,TYPE_WORD,0,2047,2047,Talk Group Number,width=5\n"
    "@1,3302.?.1,1,200,TYPE_WORD,0,2047,2047,Talk Group Number\n"
    "3162,TYPE_BYTE,0,4,0,Quick Status Dial Mode,c=Mode 1,c=Mode 2,c=Mode 3\n"
    "10001,TYPE_BYTE,0,255,0,Extended Parameter\n";

class CustomisationStoreTest : public RuleFileFixture {
 protected:
  CustomisationStoreTest() {
    store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kRules).c_str(), 3);
    store->AddParameter(CParamIndex(1400), TYPE_SSI);
    store->AddList(1220, 1, 32, TYPE_WORD);
    for (int number : {3300, 3301, 3302}) store->AddListAtSubIndex2(number, 1, 200, 1, TYPE_WORD);
    store->AddParameter(CParamIndex(3162), TYPE_BYTE);
    store->AddParameter(CParamIndex(10001), TYPE_BYTE);
  }

  template <class T>
  T& Value(const CParamIndex& index) {
    // The cast is unchecked, so T must match the element's type: 16 bits for TYPE_WORD, 32 for
    // TYPE_SSI, 8 for TYPE_BYTE. Writing here bypasses SetText and the rule's range, which lets a
    // test store 0x8123 where the rule stops at 2047.
    return *static_cast<T*>((*store)[index]);
  }

  std::unique_ptr<CustomisationStore> store;
};

TEST_F(CustomisationStoreTest, TalkGroupNumbersShowWithoutTheirFlagBit) {
  struct Case {
    CParamIndex index;
    std::uint16_t value;
    const char* text;
  };
  // 0x8123 without its top bit is 0x0123, which is 291, padded to the rule's width of 5. 0xFFFF is
  // exempt and shows whole. The same 0x8123 in 3301 keeps the bit and shows as 33059.
  const Case cases[] = {
      {CParamIndex(3300, 5, 1), 0xFFFF, "65535"},
      {CParamIndex(3300, 5, 1), 0x8123, "00291"},
      {CParamIndex(3300, 5, 1), 0, "00000"},
      // Only the first 200 talk groups are formatted here; later ones are the rule layer's.
      {CParamIndex(3301, 5, 1), 0x8123, "33059"},
  };
  for (const Case& c : cases) {
    Value<std::uint16_t>(c.index) = c.value;
    EXPECT_EQ(store->GetValueText(c.index), c.text) << c.value;
  }
}

TEST_F(CustomisationStoreTest, TalkGroupNumberWithoutWidthIsNotPadded) {
  // The fixture's rule for 3300 has width=5, so this store gets a rule file of its own without it.
  auto widthless = std::make_unique<CustomisationStore>(
      0, 0,
      WriteRules("@1,3300.?.1,1,200,TYPE_WORD,0,2047,2047,Talk Group Number\n", "w.dat").c_str(),
      3);
  widthless->AddListAtSubIndex2(3300, 1, 200, 1, TYPE_WORD);
  *static_cast<std::uint16_t*>((*widthless)[CParamIndex(3300, 5, 1)]) = 0x8123;
  EXPECT_EQ(widthless->GetValueText(CParamIndex(3300, 5, 1)), "291");
  *static_cast<std::uint16_t*>((*widthless)[CParamIndex(3300, 5, 1)]) = 0;
  EXPECT_EQ(widthless->GetValueText(CParamIndex(3300, 5, 1)), "0");
}

// SetText returns whether the stored value changed, so a second NONE on an identity that is
// already 0 returns false.
TEST_F(CustomisationStoreTest, NoneClearsTheIndividualSubscriberIdentity) {
  Value<std::uint32_t>(CParamIndex(1400)) = 12345;
  EXPECT_TRUE(store->SetText(CParamIndex(1400), "NONE"));
  EXPECT_EQ(Value<std::uint32_t>(CParamIndex(1400)), 0u);
  EXPECT_FALSE(store->SetText(CParamIndex(1400), "NONE"));
  EXPECT_TRUE(store->SetText(CParamIndex(1400), "77"));
  EXPECT_EQ(Value<std::uint32_t>(CParamIndex(1400)), 77u);
}

TEST_F(CustomisationStoreTest, HexUnusedMarksAControlChannel) {
  Value<std::uint16_t>(CParamIndex(1220, 3)) = 5;
  EXPECT_TRUE(store->SetText(CParamIndex(1220, 3), "0xFFFF"));
  EXPECT_EQ(Value<std::uint16_t>(CParamIndex(1220, 3)), 0xFFFF);
  EXPECT_FALSE(store->SetText(CParamIndex(1220, 3), "0xFFFF"));
  // Any other text is a number for the rule layer, which refuses hexadecimal.
  EXPECT_THROW(store->SetText(CParamIndex(1220, 3), "0x0001"), CRulesError);
  // The refused text has left the earlier 0xFFFF in place.
  EXPECT_EQ(Value<std::uint16_t>(CParamIndex(1220, 3)), 0xFFFF);
}

TEST_F(CustomisationStoreTest, ExtendedParametersAreEnabledEvenForQuickAccess) {
  store->SetAccessLevel(0);
  EXPECT_TRUE(store->IsParameterEnabled(CParamIndex(10001)));
  EXPECT_FALSE(store->IsParameterEnabled(CParamIndex(3162)));
}

TEST_F(CustomisationStoreTest, PageTextsFromTheRuleChoices) {
  EXPECT_EQ(store->GetRuleListTexts(CParamIndex(3162)),
            (std::vector<std::string>{"Mode 1", "Mode 2", "Mode 3"}));
  // Choices count from 0, so the second of the three gives 1, returned as text.
  EXPECT_EQ(store->GetListIndexOfText(CParamIndex(3162), "Mode 2"), "1");
  EXPECT_EQ(store->GetListIndexOfText(CParamIndex(3162), "Mode 9"), "");
  EXPECT_EQ(store->GetListIndexOfText(CParamIndex(10001), "Mode 1"), "");

  // 4 is within the rule's range, though only 0 to 2 have a choice text. The second argument below
  // is the width to fill with zeros, and 0 adds none.
  Value<std::uint8_t>(CParamIndex(3162)) = 4;
  EXPECT_EQ(store->GetPaddedText(CParamIndex(3162), 3), "004");
  EXPECT_EQ(store->GetPaddedText(CParamIndex(3162), 0), "4");
}

TEST_F(CustomisationStoreTest, ParameterNumbersLeaveOutHardwareAndKeptPins) {
  auto counted = std::make_unique<CustomisationStore>(0, 0, WriteRules("", "empty.dat").c_str(), 3);
  EXPECT_EQ(counted->CountParameterNumbers(), 0);
  counted->AddList(901, 1, 8, TYPE_STRING);
  counted->AddParameter(CParamIndex(6120), TYPE_NUMERIC);
  // A list counts once however many elements it has: 1000 has two and adds one. 901 and 6120 add
  // nothing, while 6125 below does count.
  counted->AddList(1000, 1, 2, TYPE_WORD);
  EXPECT_EQ(counted->CountParameterNumbers(), 1);
  counted->AddList(6125, 1, 2, TYPE_WORD);
  EXPECT_EQ(counted->CountParameterNumbers(), 2);
}

}  // namespace
