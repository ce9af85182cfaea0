#include "radio/codec/RadioText.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IndexCase {
  std::uint16_t number;
  std::uint16_t mapped;
  bool result;
};

TEST(RadioIndexTest, RadioNumbersMapToTheDocumentsNumbers) {
  const IndexCase cases[] = {
      {4141, 3301, true},  {8301, 8301, false}, {8135, 8301, true},  {30, 23, true},
      {31, 25, true},      {3300, 3300, false}, {4000, 3300, true},  {4009, 3309, true},
      {4010, 4010, false}, {4149, 3309, true},  {4310, 8310, true},  {4999, 8999, true},
      {3801, 3800, true},  {3756, 3756, true},  {8250, 8250, true},  {1122, 1121, true},
      {3721, 3720, true},  {4210, 8210, true},  {4211, 4211, false}, {23, 23, false},
  };
  for (const IndexCase& c : cases) {
    std::uint16_t number = c.number;
    EXPECT_EQ(radio::FromRadioIndex(number), c.result) << c.number;
    EXPECT_EQ(number, c.mapped) << c.number;
  }
}

TEST(RadioIndexTest, DocumentNumbersMapToTheRadiosNumbers) {
  const IndexCase cases[] = {
      {3301, 4001, true},  {25, 31, true},     {23, 30, true},     {8999, 4999, true},
      {9000, 9000, false}, {3756, 3756, true}, {8301, 8135, true}, {8310, 4310, true},
      {8309, 8309, false}, {3800, 3801, true}, {3720, 3721, true}, {8220, 4220, true},
      {4141, 4141, false}, {30, 30, false},
  };
  for (const IndexCase& c : cases) {
    std::uint16_t number = c.number;
    EXPECT_EQ(radio::ToRadioIndex(number), c.result) << c.number;
    EXPECT_EQ(number, c.mapped) << c.number;
  }
}

// ISO 8859-5 as published: an independent view of the radio's code page.
char16_t Iso8859_5ToUnicode(std::uint8_t ch) {
  if (ch <= 0xA0) return ch;
  if (ch == 0xAD) return 0x00AD;
  if (ch == 0xF0) return 0x2116;
  if (ch == 0xFD) return 0x00A7;
  return static_cast<char16_t>(0x0400 + (ch - 0xA0));
}

std::optional<std::uint8_t> UnicodeToIso8859_5(char16_t u) {
  for (int ch = 0; ch < 256; ++ch)
    if (Iso8859_5ToUnicode(static_cast<std::uint8_t>(ch)) == u)
      return static_cast<std::uint8_t>(ch);
  return std::nullopt;
}

TEST(CyrillicTablesTest, PcToRadioIsTheCodePageMappingForEveryCode) {
  for (int ch = 0; ch < 256; ++ch) {
    std::uint8_t expected = static_cast<std::uint8_t>(ch);
    if (ch == 0x97)
      expected = 0xAD;  // the em dash takes the dash's place
    else if (ch == 0x82 || ch == 0x98 || ch == 0xA9)
      expected = 0;
    else if (ch >= 0x80)
      expected = UnicodeToIso8859_5(platform::Cp1251ToUnicode(static_cast<unsigned char>(ch)))
                     .value_or(ch);
    EXPECT_EQ(radio::PcToRadioChar(static_cast<std::uint8_t>(ch)), expected) << std::hex << ch;
  }
}

TEST(CyrillicTablesTest, RadioToPcIsTheCodePageMappingForEveryCode) {
  for (int ch = 0; ch < 256; ++ch) {
    std::uint8_t expected = static_cast<std::uint8_t>(ch);
    if (ch == 0xAD)
      expected = 0x97;
    else if (ch >= 0xA0)
      expected =
          platform::UnicodeToCp1251(Iso8859_5ToUnicode(static_cast<std::uint8_t>(ch))).value();
    EXPECT_EQ(radio::RadioToPcChar(static_cast<std::uint8_t>(ch)), expected) << std::hex << ch;
  }
}

TEST(CyrillicTextTest, RussianCyrillicParameterConvertsBothWays) {
  std::string out = "\xC0\xB8\x97";
  radio::CyrillicToRadio(3100, out, true);
  EXPECT_EQ(out, "\xB0\xF1\xAD");

  std::string in = "\xB0\xAB\xAD";
  radio::CyrillicFromRadio(3100, in, true);
  EXPECT_EQ(in, "\xC0\x8E\x97");

  std::string cut = "\xC0\xC1\xA9\xC2";
  radio::CyrillicToRadio(3100, cut, true);
  EXPECT_EQ(cut, "\xB0\xB1");
}

TEST(CyrillicTextTest, OtherParametersAndOtherLanguagesStayUnchanged) {
  const std::string original = "\xC0\xB8\x97\xA9\xAD";
  struct Case {
    int number;
    bool russian;
  };
  for (const Case c : {Case{1000, true}, Case{3100, false}, Case{8996, true}}) {
    std::string out = original;
    radio::CyrillicToRadio(c.number, out, c.russian);
    EXPECT_EQ(out, original) << c.number;
    std::string in = original;
    radio::CyrillicFromRadio(c.number, in, c.russian);
    EXPECT_EQ(in, original) << c.number;
  }
}

// The older texts and the replacements that carry the same letters on newer radios.
TEST(CyrillicTextTest, TheCyrillicSetIsTheListedNumbersAndTheirReplacements) {
  for (int number : {1120, 1121, 3100, 3120, 3133, 3300, 3309, 3365, 3605, 3665, 3720, 3800,
                     3820, 8250, 8251, 8303, 8305, 8310, 8995, 3667, 3756, 8200, 8210, 8220})
    EXPECT_TRUE(radio::IsCyrillicParameter(number)) << number;
  for (int number : {1119, 1122, 3101, 3299, 3310, 3666, 3668, 8201, 8252, 8304, 8309, 8996})
    EXPECT_FALSE(radio::IsCyrillicParameter(number)) << number;
}

}  // namespace
