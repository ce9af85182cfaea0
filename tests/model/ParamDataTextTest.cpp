/*
 * Checks how a CParamData store turns text into typed values and back, and how it keeps a
 * two-byte-per-character copy of string parameters. The fixture tests share one store layout, with
 * an element per type, and reach it through the Set and Text helpers. The later tests build their
 * own stores. Two of the Unicode tests also set up a FakeModelHost, whose unicodeState they watch
 * around SetText calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeModelHost.h"
#include "ModelTestSupport.h"
#include "model/ParamData.h"

namespace {

// A store with one element of each text-convertible type under its own number.
class ParamDataText : public ::testing::Test {
 protected:
  ParamDataText() {
    // These numbers are the handles for the fixture tests: Set(9, ...) reaches the TYPE_TSI
    // element. Renumbering a row changes what those tests address.
    const std::pair<int, int> elements[] = {
        {1, TYPE_BIT},         {2, TYPE_BYTE},   {3, TYPE_WORD},      {4, TYPE_SWORD},
        {5, TYPE_SSI},         {6, TYPE_BINARY}, {7, TYPE_NUMERIC},   {8, TYPE_STRING},
        {9, TYPE_TSI},         {10, TYPE_12NC},  {11, TYPE_PACKDATE}, {12, TYPE_FREQUENCY},
        {13, TYPE_TETRACHAN},  {14, TYPE_920},   {15, TYPE_921},      {16, TYPE_NONE},
        {17, TYPE_NO_STORAGE},
    };
    for (const auto& [number, type] : elements) store.AddParameter(CParamIndex(number), type);
    // Element 18 comes in by another call and behaves unlike the rest: reading its text writes
    // nothing and does not throw, while setting it is refused.
    store.AddExtraParameter(18, 2);
  }

  // The starting word tells a GetText that writes nothing from one that writes an empty string. An
  // exception from GetText passes through to the caller.
  std::string Text(int number) {
    std::string text = "unchanged";
    store.GetText(CParamIndex(number), text);
    return text;
  }
  bool Set(int number, const std::string& text) { return store.SetText(CParamIndex(number), text); }

  // Members are initialised before the constructor body runs, so the store is ready for
  // AddParameter although it is declared last.
  CParamData store{0, 0};
};

// The message names GetText, but SetText is expected to refuse with the same words.
constexpr char kNoText[] = "CParamData::GetText: Can't get text for this type";

}  // namespace

// The cases run in order on one store. When "TBA" arrives, element 2 still holds 200, so the 0
// read back comes from that text and is not a leftover initial value. TYPE_SSI pads to eight
// digits, so "1234" becomes "00001234", while a nine-digit value keeps its length.
TEST_F(ParamDataText, ValuesRoundTripThroughTheirTextForm) {
  struct Case {
    int number;
    std::string in, out;
  } cases[] = {
      {1, "1", "1"},
      {2, "200", "200"},
      {3, "65535", "65535"},
      {4, "-3", "-3"},
      {5, "1234", "00001234"},
      {5, "123456789", "123456789"},
      {6, "0A1B", "0A1B"},
      {7, "0123", "0123"},
      {8, "Hello", "Hello"},
      {9, "262 1 1234", "262:1:1234"},
      {10, "9922 123 45678", "9922 123 45678"},
      {11, "5 7", "05 07"},
      {2, "TBA", "0"},
  };
  for (const auto& c : cases) {
    Set(c.number, c.in);
    EXPECT_EQ(Text(c.number), c.out) << c.number << " " << c.in;
  }
}

TEST_F(ParamDataText, SetTextReportsExactlyWhetherTheValueChanged) {
  EXPECT_TRUE(Set(2, "7"));
  EXPECT_FALSE(Set(2, "7"));
  // "007" parses to the 7 already stored, so the comparison is by value and not by spelling.
  EXPECT_FALSE(Set(2, "007"));
  EXPECT_TRUE(Set(2, "8"));
  EXPECT_TRUE(Set(12, "440"));
  EXPECT_FALSE(Set(12, "440"));
  // The value is read through the element's pointer because GetText refuses TYPE_FREQUENCY,
  // although SetText accepts it.
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(12)]), 440);
  EXPECT_TRUE(Set(6, "ab"));
  // Binary text is compared with its case, so the same hex digits in capitals count as a change.
  EXPECT_TRUE(Set(6, "AB"));
  EXPECT_FALSE(Set(6, "AB"));
  // The 920 and 921 types are never changed by text.
  EXPECT_FALSE(Set(14, "anything"));
  EXPECT_FALSE(Set(15, ""));
}

// A refusal must come before the element is written, so each case stores a good value, provokes
// the error and reads the good value back. 256 is one past the largest byte, "262:1" lacks its
// third part, and "0 7" starts below the lowest value allowed there.
TEST_F(ParamDataText, RefusedTextLeavesTheValue) {
  Set(2, "7");
  EXPECT_TRUE(
      ThrowsRulesError([&] { Set(2, "256"); }, "CParamData::StrToBYTE: Byte overrange", 24));
  EXPECT_EQ(Text(2), "7");
  Set(9, "262:1:1234");
  EXPECT_TRUE(
      ThrowsRulesError([&] { Set(9, "262:1"); }, "CParamData::StrToDWORD: No Value Entered", 26));
  EXPECT_EQ(Text(9), "262:1:1234");
  Set(11, "5 7");
  EXPECT_TRUE(ThrowsRulesError([&] { Set(11, "0 7"); },
                               "typePACKDATE::typePACKDATE: Packdate underrange", 31));
  EXPECT_EQ(Text(11), "05 07");
}

TEST_F(ParamDataText, SameTsiWrittenDifferentlyIsNoChange) {
  EXPECT_TRUE(Set(9, "262:1:1234"));
  // Blanks and colons separate the parts equally, so this is the same identity as the line above.
  EXPECT_FALSE(Set(9, "262 1 1234"));
  // An unchanged value is not rewritten, so the stored text keeps its first spelling.
  EXPECT_EQ(static_cast<typeTSI*>(store[CParamIndex(9)])->text, "262:1:1234");
  EXPECT_TRUE(Set(9, "262 1 1235"));
  // A real change stores the text as typed, blanks included. GetText is what gives the colon form.
  EXPECT_EQ(static_cast<typeTSI*>(store[CParamIndex(9)])->text, "262 1 1235");
}

TEST_F(ParamDataText, TypesWithoutTextForm) {
  EXPECT_EQ(Text(18), "unchanged");
  // Element 12 is here but not in the loop below, since it takes text without giving any back.
  // Elements 14 and 15 are also missing there because setting them returns false instead of
  // throwing.
  for (int number : {14, 15, 12, 16, 17})
    EXPECT_TRUE(ThrowsRulesError([&] { Text(number); }, kNoText, 0)) << number;
  for (int number : {18, 16, 17})
    EXPECT_TRUE(ThrowsRulesError([&] { Set(number, "1"); }, kNoText, 0)) << number;
  // The channel text belongs to the rule layer; the container alone cannot give it.
  const char* channelText =
      "CParamData::TETRACHANtoStr: This function isn't intended to be used, must be derived at a "
      "higher level";
  EXPECT_TRUE(ThrowsRulesError([&] { Text(13); }, channelText, 0));
  // The error from setting is that of the channel-to-text conversion, because SetText first asks
  // for the current text to compare with.
  EXPECT_TRUE(ThrowsRulesError([&] { Set(13, "1"); }, channelText, 0));
}

TEST(ParamDataTetrachan, ComparesTextsAndConvertsThroughTheVirtualOperations) {
  // A channel's text form as a derived stage would give it.
  struct ChannelStore : CParamData {
    ChannelStore() : CParamData(0, 0) {}
    // Only channel-to-text is replaced. The way back stays with the base class, which is why "17"
    // is accepted below although the channel reads as "ch17".
    std::string TETRACHANtoStr(std::uint16_t channel) override {
      return "ch" + std::to_string(channel);
    }
  } store;
  store.AddParameter(CParamIndex(13), TYPE_TETRACHAN);
  // A new element holds channel 0, whose text is "ch0". Equal texts end the call before any
  // parsing, which would refuse these letters.
  EXPECT_FALSE(store.SetText(CParamIndex(13), "ch0"));
  // The base text-to-channel reads the first blank-separated token as a WORD.
  EXPECT_TRUE(store.SetText(CParamIndex(13), "  17 MHz"));
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(13)]), 17);
  // Another text for the same channel still counts as a change.
  EXPECT_TRUE(store.SetText(CParamIndex(13), "17"));
  EXPECT_TRUE(ThrowsRulesError([&] { store.SetText(CParamIndex(13), "x"); },
                               "CParamData::StrToWORD: Invalid character in string", 26));
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(13)]), 17);
}

TEST(ParamDataUnicode, ChangedTextOfAListedParameterGetsACopyAndMovesTheState) {
  FakeModelHost host;
  host.unicodeState = 1;
  CParamData store(0, 0);
  host.documentStore = &store;
  store.AddList(3665, 1, 4, TYPE_STRING);
  ASSERT_TRUE(store.SetText(CParamIndex(3665, 3), "AB\xC0"));  // Cyrillic capital A last

  const unsigned char* data = nullptr;
  int length = 0, characters = 0;
  store.GetUnicodeAndLength(CParamIndex(3665, 3), data, length, characters);
  // Three characters of two bytes each plus a two-byte zero make 8. This is an ASSERT because the
  // comparison below reads that many bytes from both arrays.
  ASSERT_EQ(length, 8);
  EXPECT_EQ(characters, 3);
  const unsigned char expected[] = {0x00, 'A', 0x00, 'B', 0x04, 0x10, 0x00, 0x00};
  EXPECT_TRUE(std::equal(data, data + length, expected));
  EXPECT_EQ(host.unicodeState, 2);

  // Only the step from 1 to 2 is expected: with the state at 0, a changed text leaves it at 0.
  host.unicodeState = 0;
  store.SetText(CParamIndex(3665, 3), "C");
  EXPECT_EQ(host.unicodeState, 0);
}

TEST(ParamDataUnicode, UnchangedOrUnlistedTextsLeaveStateAndCopy) {
  FakeModelHost host;
  host.unicodeState = 1;
  CParamData store(0, 0);
  host.documentStore = &store;
  store.AddParameter(CParamIndex(3665), TYPE_STRING);
  store.AddParameter(CParamIndex(4000), TYPE_STRING);
  const unsigned char copy[] = {0x00, 'Z', 0x00, 0x00};
  // This copy deliberately disagrees with the element's text, so a later SetText that touched it
  // would show.
  store.SetUnicode(CParamIndex(4000), copy, 4);

  // A new string element is already empty, so this is no change and the state must stay at 1 even
  // though 3665 is a parameter that moves it.
  EXPECT_FALSE(store.SetText(CParamIndex(3665), ""));
  // The text does change here, but 4000 is not a parameter whose copy follows, so the 'Z' set
  // above survives.
  EXPECT_TRUE(store.SetText(CParamIndex(4000), "Other"));
  EXPECT_EQ(host.unicodeState, 1);
  const unsigned char* data = nullptr;
  int length = 0;
  store.GetUnicode(CParamIndex(4000), data, length);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(data[1], 'Z');
}

TEST(ParamDataUnicode, SetUnicodeCountsCharactersToTheFirstZeroOne) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(23), TYPE_STRING);
  // As two-byte units these are 0x0041, 0x0000 and 0x0042. Counting stops at the zero unit and
  // gives 1, while the length stays at all 6 bytes.
  const unsigned char bytes[] = {0x00, 0x41, 0x00, 0x00, 0x00, 0x42};
  EXPECT_EQ(store.SetUnicode(CParamIndex(23), bytes, 6), 1);
  const unsigned char* data = nullptr;
  int length = 0, characters = 0;
  store.GetUnicodeAndLength(CParamIndex(23), data, length, characters);
  EXPECT_EQ(length, 6);
  EXPECT_EQ(characters, 1);
  // An odd trailing byte is no character.
  store.SetUnicode(CParamIndex(23), bytes, 1);
  store.GetUnicodeAndLength(CParamIndex(23), data, length, characters);
  EXPECT_EQ(characters, 0);
}

TEST(ParamDataUnicode, CopyWithoutOneSetFollowsTheCurrentText) {
  CParamData store(0, 0);
  store.AddParameter(CParamIndex(5000), TYPE_STRING);
  store.AddParameter(CParamIndex(5001), TYPE_BYTE);
  // The outputs start with values that cannot be mistaken for results, so the checks prove that
  // the call writes them.
  const unsigned char* data = reinterpret_cast<const unsigned char*>("x");
  int length = -1, characters = -1;
  store.GetUnicodeAndLength(CParamIndex(5000), data, length, characters);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0);

  store.SetText(CParamIndex(5000), "Hi");
  store.GetUnicodeAndLength(CParamIndex(5000), data, length, characters);
  // Without a copy set, the bytes are made from the text and carry no closing zero: two characters
  // give 4 bytes, where the copy kept for 3665 had two more.
  EXPECT_EQ(length, 4);
  EXPECT_EQ(characters, 2);
  store.SetText(CParamIndex(5000), "Hey");
  store.GetUnicode(CParamIndex(5000), data, length);
  EXPECT_EQ(length, 6);

  EXPECT_TRUE(ThrowsRulesError([&] { store.GetUnicode(CParamIndex(5001), data, length); },
                               "CParamData::GetUnicode: Parameter holds no text", 0));
}

TEST(ParamDataUnicode, ParametersThatKeepTheirCopy) {
  // The sub-indices 4 and 2 are there to show that they do not keep a parameter from qualifying.
  for (int number : {23, 25, 1121, 3100, 3300, 3305, 3309, 3800, 8200, 8305, 8310, 8650, 8999})
    EXPECT_TRUE(CParamData::IsUnicodeTextParameter(CParamIndex(number, 4, 2))) << number;
  // Several of these are neighbours of numbers accepted above: 3299 and 3310 lie just outside 3300
  // to 3309, and 8309 lies between 8305 and 8310.
  for (int number : {22, 3299, 3310, 8201, 8309, 9000})
    EXPECT_FALSE(CParamData::IsUnicodeTextParameter(CParamIndex(number))) << number;
}
