/*
 * Checks the two translations between the program and the radio: parameter numbers, and the
 * Cyrillic bytes of text values. The number functions rewrite their argument in place and return
 * whether a mapping applied. The character functions are compared over all 256 codes with
 * independent standard tables, and the string functions are then checked for when they apply those
 * conversions at all.
 */
#include "radio/codec/RadioText.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/sim/StandardLetters.h"

namespace {

// A true result does not mean that the number changed: 3756 maps to itself and still returns true.
// With false the number stays as it was.
struct IndexCase {
  std::uint16_t number;
  std::uint16_t mapped;
  bool result;
};

// Several radio numbers can lead to one document number: 4009 and 4149 both give 3309. The edges
// of the ranges matter, as 4010 and 4211 stay unmapped beside 4009 and 4210.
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

// This is no full inverse of the table above: 4141 comes in as 3301, but 3301 goes out as 4001.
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

// Each Windows-1251 letter goes as the same letter of the radio's ISO 8859-5, as the standards
// define them; a letter one of them lacks keeps its code.
TEST(CyrillicTablesTest, PcToRadioIsTheSameLetterForEveryCode) {
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<unsigned char>(ch);
    const auto letter = standard::Letter("CP1251", byte);
    const auto expected = letter ? standard::Byte("ISO-8859-5", *letter) : std::nullopt;
    EXPECT_EQ(radio::PcToRadioChar(byte), expected.value_or(byte)) << std::hex << ch;
  }
}

TEST(CyrillicTablesTest, RadioToPcIsTheSameLetterForEveryCode) {
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<unsigned char>(ch);
    const auto letter = standard::Letter("ISO-8859-5", byte);
    const auto expected = letter ? standard::Byte("CP1251", *letter) : std::nullopt;
    EXPECT_EQ(radio::RadioToPcChar(byte), expected.value_or(byte)) << std::hex << ch;
  }
}

// А, ё, № and the soft hyphen go as the radio's codes of the same letters; the radio's А, Ћ, soft
// hyphen and § come back as the program's.
TEST(CyrillicTextTest, RussianCyrillicParameterConvertsBothWays) {
  std::string out = "\xC0\xB8\xB9\xAD";
  radio::CyrillicToRadio(3100, out, true);
  EXPECT_EQ(out, "\xB0\xF1\xF0\xAD");

  std::string in = "\xB0\xAB\xAD\xFD";
  radio::CyrillicFromRadio(3100, in, true);
  EXPECT_EQ(in, "\xC0\x8E\xAD\xA7");
}

TEST(CyrillicTextTest, OtherParametersAndOtherLanguagesStayUnchanged) {
  const std::string original = "\xC0\xB8\x97\xA9\xAD";
  struct Case {
    int number;
    bool russian;
  };
  // Conversion needs both a Cyrillic parameter and the Russian flag. Each case lacks one of them,
  // and 0xC0 would become 0xB0 on the way out if either were ignored.
  for (const Case c : {Case{1000, true}, Case{3100, false}, Case{8996, true}}) {
    std::string out = original;
    radio::CyrillicToRadio(c.number, out, c.russian);
    EXPECT_EQ(out, original) << c.number;
    std::string in = original;
    radio::CyrillicFromRadio(c.number, in, c.russian);
    EXPECT_EQ(in, original) << c.number;
  }
}

}  // namespace
