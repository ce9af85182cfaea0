/*
 * Pins down how text from outside becomes numbers and composite values, and with which exact
 * message and code a bad text is refused. The tables pair an input with its result or its error,
 * and the loops run them through small wrappers of the CParamData conversions. The composite types
 * split a text into parts and hand the parts to those same conversions, so a bad part surfaces
 * with the conversion's message and not the composite's. The closing random test drops the
 * expected results and asks just that no exception but CRulesError comes out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "ModelTestSupport.h"
#include "model/ParamData.h"
#include "model/ParamStore.h"

namespace {

using Convert = std::function<long long(const std::string&)>;

// The wrappers widen their results to long long, so that one table holds both -32768 from SWORD
// and 4294967295 from DWORD without a change of sign.
const Convert kByte = [](const std::string& t) { return CParamData::StrToBYTE(t); };
const Convert kWord = [](const std::string& t) { return CParamData::StrToWORD(t); };
const Convert kSword = [](const std::string& t) { return CParamData::StrToSWORD(t); };
const Convert kDword = [](const std::string& t) { return CParamData::StrToDWORD(t); };
const Convert kBit = [](const std::string& t) { return CParamData::StrToBIT(t); };

// A text that converts. The name serves the failure message alone; the wrapper decides which
// conversion runs.
struct Accepted {
  const char* name;
  Convert convert;
  std::string text;
  long long value;
};

// A text that is refused, with the exact message and code. The convert member may be null where
// the loop doesn't call it, as in the PACKDATE table, which constructs the type directly.
struct Refused {
  const char* name;
  Convert convert;
  std::string text;
  std::string message;
  int code;
};

}  // namespace

// A leading blank, a plus sign and leading zeros are accepted, and the base stays ten: "007" is 7.
// TBD gives 0 in the conversions tried here, while TBA does so for BYTE and is refused by WORD.
// DWORD reads "-1" as the unsigned pattern 0xFFFFFFFF, yet holds "4294967295" at 2147483647, so
// the two texts don't meet.
TEST(NumberConversions, AcceptedTexts) {
  const Accepted cases[] = {
      {"BYTE", kByte, "255", 255},
      {"BYTE", kByte, " 5", 5},
      {"BYTE", kByte, "0", 0},
      {"BYTE", kByte, "007", 7},
      {"BYTE", kByte, "+12", 12},
      {"BYTE", kByte, "TBD", 0},
      {"BYTE", kByte, "TBA", 0},
      {"WORD", kWord, "65535", 65535},
      {"WORD", kWord, "TBD", 0},
      {"SWORD", kSword, "-32768", -32768},
      {"SWORD", kSword, "32767", 32767},
      {"DWORD", kDword, "16777215", 16777215},
      {"DWORD", kDword, "-1", 0xFFFFFFFF},
      {"DWORD", kDword, "2147483647", 2147483647},
      // Beyond the 32-bit signed range the conversion holds at its limit.
      {"DWORD", kDword, "4294967295", 2147483647},
      {"DWORD", kDword, "TBD", 0},
      {"BIT", kBit, "1", 1},
      {"BIT", kBit, "0", 0},
      {"BIT", kBit, "TBD", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.convert(c.text), c.value) << c.name << " \"" << c.text << '"';
}

// Zero is accepted as "0", but with a blank or sign before it (" 0", "-0", "+0") it is refused as
// not convertible. Messages may carry another conversion's name: an empty WORD reports StrToDWORD,
// and a SWORD out of range reports StrToWORD. Codes differ as well: 24 for a BYTE out of range, 0
// for a WORD or SWORD. The text with an embedded NUL is given its length of 3, or it would end at
// "1"; its literal is split because "\02" would be read as one octal escape.
TEST(NumberConversions, RefusedTextsGiveTheirOwnMessageAndCode) {
  const Refused cases[] = {
      {"BYTE", kByte, "256", "CParamData::StrToBYTE: Byte overrange", 24},
      {"BYTE", kByte, "-1", "CParamData::StrToBYTE: Byte overrange", 24},
      {"BYTE", kByte, "5a", "CParamData::StrToBYTE: Invalid character in string", 26},
      {"BYTE", kByte, "5 ", "CParamData::StrToBYTE: Invalid character in string", 26},
      {"BYTE", kByte, " ", "CParamData::StrToBYTE: Invalid character in string", 26},
      {"BYTE", kByte, "", "CParamData::StrToBYTE: No Value Entered", 26},
      {"BYTE", kByte, " 0", "CParamData::StrToBYTE: Cannot convert string", 26},
      {"BYTE", kByte, "-0", "CParamData::StrToBYTE: Cannot convert string", 26},
      {"BYTE", kByte, "tbd", "CParamData::StrToBYTE: Invalid character in string", 26},
      {"WORD", kWord, "65536", "CParamData::StrToWORD: Word overrange", 0},
      {"WORD", kWord, "-1", "CParamData::StrToWORD: Word overrange", 0},
      {"WORD", kWord, "", "CParamData::StrToDWORD: No Value Entered", 26},
      {"WORD", kWord, "1x", "CParamData::StrToWORD: Invalid character in string", 26},
      {"WORD", kWord, "+0", "CParamData::StrToDWORD: Cannot convert string", 26},
      {"WORD", kWord, "TBA", "CParamData::StrToWORD: Invalid character in string", 26},
      {"SWORD", kSword, "-32769", "CParamData::StrToWORD: Word underrange", 0},
      {"SWORD", kSword, "32768", "CParamData::StrToWORD: Word overrange", 0},
      {"SWORD", kSword, "", "CParamData::StrToSWORD: No Value Entered", 26},
      {"SWORD", kSword, "3.5", "CParamData::StrToSWORD: Invalid character in string", 26},
      {"SWORD", kSword, " -0", "CParamData::StrToDWORD: Cannot convert string", 26},
      {"DWORD", kDword, "", "CParamData::StrToDWORD: No Value Entered", 26},
      {"DWORD", kDword, "12,5", "CParamData::StrToDWORD: Invalid character in string", 26},
      {"DWORD", kDword, "-", "CParamData::StrToDWORD: Invalid character in string", 26},
      {"DWORD", kDword,
       std::string("1\0"
                   "2",
                   3),
       "CParamData::StrToDWORD: Invalid character in string", 26},
      {"BIT", kBit, "TRUE", "CParamData::StrToBIT: Invalid characters", 0},
      {"BIT", kBit, "FALSE", "CParamData::StrToBIT: Invalid characters", 0},
      {"BIT", kBit, "", "CParamData::StrToBIT: Invalid characters", 0},
      {"BIT", kBit, " 1", "CParamData::StrToBIT: Invalid characters", 0},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(ThrowsRulesError([&] { c.convert(c.text); }, c.message, c.code))
        << c.name << " \"" << c.text << '"';
}

// The codes are written as plain numbers, so that a renumbered TYPE_ constant cannot carry the
// expectation along with it.
TEST(NumberConversions, TypeWordsOfTheRuleFile) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {
      {"TYPE_NONE", 21},     {"TYPE_STRING", 5},     {"TYPE_NUMERIC", 4},   {"TYPE_BIT", 0},
      {"TYPE_BINARY", 1},    {"TYPE_BYTE", 2},       {"TYPE_WORD", 3},      {"TYPE_SWORD", 24},
      {"TYPE_PACKDATE", 11}, {"TYPE_SSI", 10},       {"TYPE_TSI", 7},       {"TYPE_920", 19},
      {"TYPE_921", 22},      {"TYPE_FREQUENCY", 20}, {"TYPE_TETRACHAN", 6}, {"TYPE_12NC", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(CParamStore::ConvertType(c.name), c.code) << c.name;
  // The match is exact: lower case, a trailing blank and the bare prefix are refused. TYPE_EXTRA
  // is refused too, although a constant of that name exists, so a word cannot ask for that type.
  for (const char* word : {"TYPE_EXTRA", "type_byte", "TYPE_BYTE ", "", "TYPE_"}) {
    EXPECT_TRUE(
        ThrowsRulesError([&] { CParamStore::ConvertType(word); },
                         "CParamStore::ConvertType: Can't convert string type to enumeration", 0))
        << word;
  }
}

// Sizes are in bytes. Type numbers without a meaning here, 9 and -1, give 0 and don't throw, so a
// size of 0 doesn't tell a caller that the type is valid.
TEST(NumberConversions, PackedTypeSizes) {
  const std::pair<int, int> sizes[] = {
      {TYPE_BIT, 1},
      {TYPE_BINARY, 0},
      {TYPE_BYTE, 1},
      {TYPE_WORD, 2},
      {TYPE_NUMERIC, 0},
      {TYPE_STRING, 0},
      {TYPE_TETRACHAN, 2},
      {TYPE_TSI, 6},
      {TYPE_12NC, 12},
      {TYPE_SSI, 3},
      {TYPE_PACKDATE, 2},
      {TYPE_EXTRA, 0},
      {TYPE_920, 10},
      {TYPE_FREQUENCY, 2},
      {TYPE_NONE, 0},
      {TYPE_921, 10},
      {TYPE_NO_STORAGE, 0},
      {TYPE_SWORD, 2},
      {9, 0},
      {-1, 0},
  };
  for (const auto& [type, size] : sizes) EXPECT_EQ(CParamData::GetTypeSize(type), size) << type;
}

// The text member keeps a numeric input as it was typed, blanks included, whereas UNUSED is
// replaced by its numeric form. Those numbers are the largest of 10, 14 and 24 bits, together 48
// bits, which agrees with the 6 bytes of a packed TSI.
TEST(CompositeTypes, TsiReadsColonsOrBlanks) {
  for (const char* text : {"262:1:1234", "262 1 1234", " 262:1:1234"}) {
    const typeTSI tsi{std::string(text)};
    EXPECT_EQ(tsi.mcc, 262) << text;
    EXPECT_EQ(tsi.mnc, 1) << text;
    EXPECT_EQ(tsi.ssi, 1234u) << text;
    EXPECT_EQ(tsi.text, text);
  }
  const typeTSI unused{std::string("UNUSED")};
  EXPECT_EQ(unused.mcc, 1023);
  EXPECT_EQ(unused.mnc, 16383);
  EXPECT_EQ(unused.ssi, 16777215u);
  EXPECT_EQ(unused.text, "1023:16383:16777215");
}

// Without a separator the split itself fails with code 23. Once there is one, an empty part is
// refused by the number conversion with code 26: "262:1" lacks its third part just as "262:1:"
// does. 70000 passes the split and fails as a WORD, above 65535.
TEST(CompositeTypes, TsiRefusals) {
  EXPECT_TRUE(ThrowsRulesError([] { typeTSI{std::string("2621")}; },
                               "Error in TSI Can't seperate string", 23));
  EXPECT_TRUE(
      ThrowsRulesError([] { typeTSI{std::string("")}; }, "Error in TSI Can't seperate string", 23));
  EXPECT_TRUE(ThrowsRulesError([] { typeTSI{std::string("262:1")}; },
                               "CParamData::StrToDWORD: No Value Entered", 26));
  EXPECT_TRUE(ThrowsRulesError([] { typeTSI{std::string("70000:1:1")}; },
                               "CParamData::StrToWORD: Word overrange", 0));
  EXPECT_TRUE(ThrowsRulesError([] { typeTSI{std::string("262:1:")}; },
                               "CParamData::StrToDWORD: No Value Entered", 26));
  EXPECT_TRUE(ThrowsRulesError([] { typeTSI{std::string(":")}; },
                               "CParamData::StrToDWORD: No Value Entered", 26));
}

// Runs of blanks count as one separator, leading blanks are skipped, and what follows the third
// part is ignored.
TEST(CompositeTypes, TwelveNcReadsThreeBlankSeparatedParts) {
  for (const char* text : {"9922  123 45678", "9922 123 45678", "  9922 123 45678 extra"}) {
    const type12NC nc{std::string(text)};
    EXPECT_EQ(nc.first, 9922) << text;
    EXPECT_EQ(nc.second, 123) << text;
    EXPECT_EQ(nc.third, 45678u) << text;
  }
  const type12NC tbd{std::string("TBD")};
  EXPECT_EQ(tbd.first + tbd.second + tbd.third, 0u);
  // Fewer than three parts is code 22, and so is a text of blanks. With three parts there, "1x"
  // gets as far as StrToWORD and brings that conversion's error.
  EXPECT_TRUE(ThrowsRulesError([] { type12NC{std::string("9922 123")}; },
                               "type12NC::type12NC: Can't seperate string", 22));
  EXPECT_TRUE(ThrowsRulesError([] { type12NC{std::string("   ")}; },
                               "type12NC::type12NC: Can't seperate string", 22));
  EXPECT_TRUE(ThrowsRulesError([] { type12NC{std::string("9922 1x 5")}; },
                               "CParamData::StrToWORD: Invalid character in string", 26));
}

// The upper limits are week 53 and year 99. TBD yields week 0, which the typed text "0 5" may not,
// so code that reads a date has to expect a week of 0. Blanks are skipped as separators and a
// third part is ignored.
TEST(CompositeTypes, PackDateLimits) {
  const typePACKDATE last{std::string("53 99")};
  EXPECT_EQ(last.week, 53);
  EXPECT_EQ(last.year, 99);
  const typePACKDATE tbd{std::string("TBD")};
  EXPECT_EQ(tbd.week, 0);
  EXPECT_EQ(tbd.year, 0);
  const typePACKDATE spaced{std::string("  5   7 9")};
  EXPECT_EQ(spaced.week, 5);
  EXPECT_EQ(spaced.year, 7);

  // Both parts pass through StrToBYTE before the date's own limits: year 100 fits a byte and is
  // refused with code 30, while 256 fails in the conversion with code 24.
  const Refused cases[] = {
      {"PACKDATE", nullptr, "54 1", "typePACKDATE::typePACKDATE: Packdate overrange", 30},
      {"PACKDATE", nullptr, "1 100", "typePACKDATE::typePACKDATE: Packdate overrange", 30},
      {"PACKDATE", nullptr, "0 5", "typePACKDATE::typePACKDATE: Packdate underrange", 31},
      {"PACKDATE", nullptr, "12", "typePACKDATE::typePACKDATE: Can't seperate string", 29},
      {"PACKDATE", nullptr, "", "typePACKDATE::typePACKDATE: Can't seperate string", 29},
      {"PACKDATE", nullptr, "1 256", "CParamData::StrToBYTE: Byte overrange", 24},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(ThrowsRulesError([&] { typePACKDATE{c.text}; }, c.message, c.code)) << c.text;
}

// Arbitrary texts either convert or are refused with CRulesError; nothing else escapes, and
// the sanitizers watch for reads past the end.
TEST(BadInput, ArbitraryTextsAreConvertedOrRefused) {
  // Chosen to hit the edges: T, B, D and A can form the placeholder words, NUL tests length
  // handling, and the bytes from 0xC0 up are negative where char is signed. A list of characters
  // has no terminator, so sizeof gives exactly the 18 entries.
  const char alphabet[] = {'0', '1', '9', '.', '?',  ' ',  '-',    '+',    ':',
                           'T', 'B', 'D', 'A', '\t', '\0', '\xC0', '\xFF', 'x'};
  // The seed is fixed, so a failing text turns up again on the next run.
  std::mt19937 random(2024);
  const std::function<void(const std::string&)> parsers[] = {
      [](const std::string& t) { CParamIndex{std::string_view(t)}; },
      [](const std::string& t) { CParamData::StrToBYTE(t); },
      [](const std::string& t) { CParamData::StrToWORD(t); },
      [](const std::string& t) { CParamData::StrToSWORD(t); },
      [](const std::string& t) { CParamData::StrToDWORD(t); },
      [](const std::string& t) { CParamData::StrToBIT(t); },
      [](const std::string& t) { typeTSI{t}; },
      [](const std::string& t) { type12NC{t}; },
      [](const std::string& t) { typePACKDATE{t}; },
  };
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 13, the empty text included.
    std::string text(random() % 14, ' ');
    for (char& ch : text) ch = alphabet[random() % sizeof alphabet];
    for (const auto& parse : parsers) {
      // The try stands inside the inner loop, so that a refusal by one parser doesn't keep the
      // text from the others. An exception of another type is not caught and fails the test.
      try {
        parse(text);
      } catch (const CRulesError&) {
      }
    }
  }
}
