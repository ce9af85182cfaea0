/*
 * Checks how the radio's raw identification replies become display text. A hardware code is first
 * cut out of its reply and then split by position into ten text fields, where the product type at
 * the front decides how some later characters read. The build standard, the TEI and the PC time
 * are turned into values or text by separate functions that share no state with that decoding.
 * Short and empty input is part of each reply's contract: it gives partial text, empty text or no
 * value.
 */
#include "radio/codec/RadioInformation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using radio_info::DecodeHardwareCode;
using radio_info::HardwareCodeFields;

// Lists the fields in display order, so that one comparison covers all ten and an index in the
// short-code test means the same field each time.
std::vector<std::string> AllFields(const HardwareCodeFields& f) {
  return {f.productType, f.band,        f.security, f.marketCode, f.customisation,
          f.powerClass,  f.flashMemory, f.console,  f.gps,        f.battery};
}

// The code is cut as AK3, TN, 1, 01, T, 3, 0, C, 0, X, B. A character with no known meaning for
// the product is shown quoted, as the console's C is here, and the X appears in none of the
// expected texts.
TEST(RadioInformationTest, PortableCodeDecodesEveryField) {
  EXPECT_EQ(AllFields(DecodeHardwareCode("AK3TN101T30C0XB")),
            (std::vector<std::string>{
                "NXA5000 (With Keypad)", "380 to 413", "IC fitted with TEA1 algorithm",
                "Standard Build", "Shipped with test customisation", "3W",
                "Intel TE28F800CVB90 1MB", "Code: \"C\"", "None fitted", "Basic"}));
}

TEST(RadioInformationTest, MobileAndLargerFlashChoicesDependOnTheProductType) {
  // A mobile's console and power class; its battery letters are a portable's only.
  EXPECT_EQ(AllFields(DecodeHardwareCode("BK1TS202C20C0XB")),
            (std::vector<std::string>{"NXB5000", "370 to 400", "IC fitted with TEA2 algorithm",
                                      "Code: \"02\"", "Shipped customised", "10W",
                                      "Intel TE28F800CVB90 1MB", "Supplied", "None fitted",
                                      "Code: \"B\""}));
  // The flash character is 0 here as in the two codes above, yet it reads 8MB for AKE and 1MB for
  // AK3 and BK1, so the product type must be known before the flash size is chosen.
  const HardwareCodeFields larger = DecodeHardwareCode("AKEXX0019200GXC");
  EXPECT_EQ(larger.productType, "NXF7300");
  EXPECT_EQ(larger.band, "Code: \"XX\"");
  EXPECT_EQ(larger.security, "Not fitted");
  EXPECT_EQ(larger.customisation, "Code: \"9\"");
  EXPECT_EQ(larger.powerClass, "Code: \"2\"");  // 10 W is a mobile's class
  EXPECT_EQ(larger.flashMemory, "8MB");
  EXPECT_EQ(larger.console, "None");
  EXPECT_EQ(larger.gps, "Interface && module fitted");
  EXPECT_EQ(larger.battery, "Intelligent");
  // Three characters are enough for a product type. An unlisted one is quoted whole, so it stays
  // visible instead of leaving the field empty.
  EXPECT_EQ(DecodeHardwareCode("AKA").productType, "NXA7000 Mono");
  EXPECT_EQ(DecodeHardwareCode("AK7").productType, "Code: \"AK7\"");
  EXPECT_EQ(DecodeHardwareCode("AL3UO").band, "440 to 473");
}

TEST(RadioInformationTest, ShortCodesFillOnlyTheFieldsTheyHold) {
  struct Case {
    const char* code;
    std::size_t filled;  // leading fields filled, in display order
  };
  // A field needs all its characters: AK3TN10 holds half a market code and still fills three
  // fields. The last three fields come together, so the 14-character code fills seven and the 15th
  // character brings ten.
  const Case cases[] = {{"", 0},
                        {"AK", 0},
                        {"AK3", 1},
                        {"AK3T", 1},
                        {"AK3TN", 2},
                        {"AK3TN1", 3},
                        {"AK3TN10", 3},
                        {"AK3TN101", 4},
                        {"AK3TN101T", 5},
                        {"AK3TN101T3", 6},
                        {"AK3TN101T30", 7},
                        {"AK3TN101T30C0X", 7},
                        {"AK3TN101T30C0XB", 10}};
  for (const Case& c : cases) {
    const std::vector<std::string> fields = AllFields(DecodeHardwareCode(c.code));
    for (std::size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(fields[i].empty(), i >= c.filled) << c.code << " field " << i;
  }
}

TEST(RadioInformationTest, LongerCodeShowsItsFirstFifteenCharacters) {
  EXPECT_EQ(AllFields(DecodeHardwareCode("AK3TN101T30C0XB99")),
            AllFields(DecodeHardwareCode("AK3TN101T30C0XB")));
}

// Whichever end comes first wins: with length 7 the zero at index 5 hides the X, and with length 3
// the text stops before any zero is met.
TEST(RadioInformationTest, HardwareCodeReplyEndsAtItsLengthOrAZeroByte) {
  const std::uint8_t code[] = {'B', 'K', '1', 'T', 'S', 0, 'X'};
  EXPECT_EQ(radio_info::HardwareCodeFromReply(code, 7), "BK1TS");
  EXPECT_EQ(radio_info::HardwareCodeFromReply(code, 3), "BK1");
  EXPECT_EQ(radio_info::HardwareCodeFromReply(nullptr, 0), "");
}

// The high byte comes first: 0x01 * 256 + 0x2C = 300. Bytes after the second are ignored, and a
// single byte gives no value rather than a partial number.
TEST(RadioInformationTest, BuildStandardNeedsTwoBytes) {
  const std::uint8_t reply[] = {0x01, 0x2C, 0xFF};
  EXPECT_EQ(radio_info::BuildStandardFromReply(reply, 3), 300);
  EXPECT_EQ(radio_info::BuildStandardFromReply(reply, 2), 300);
  EXPECT_EQ(radio_info::BuildStandardFromReply(reply, 1), std::nullopt);
  EXPECT_EQ(radio_info::BuildStandardFromReply(nullptr, 0), std::nullopt);
}

// Each half byte is added to the character '0', so 0xA shows as ':' and 0xF as '?' instead of
// hexadecimal letters. The last argument limits characters, not bytes: nine bytes would give 18,
// and a limit of 17 cuts the ninth byte in half.
TEST(RadioInformationTest, TeiShowsEachByteAsTwoDigitsCutToTheRuleSize) {
  const std::uint8_t tei[] = {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5A, 0xFF};
  EXPECT_EQ(radio_info::TeiFromReply(tei, 8, 32), "123456789012345:");
  EXPECT_EQ(radio_info::TeiFromReply(tei, 8, 15), "123456789012345");
  EXPECT_EQ(radio_info::TeiFromReply(tei, 9, 17), "123456789012345:?");
  // A reply too short for a TEI shows the digits it holds.
  EXPECT_EQ(radio_info::TeiFromReply(tei, 7, 32), "12345678901234");
  EXPECT_EQ(radio_info::TeiFromReply(tei, 0, 32), "");
  EXPECT_EQ(radio_info::TeiFromReply(nullptr, 0, 32), "");
}

// The TEI kept for display: whatever the radio answers, however short and whatever its bytes,
// gives a text of at most 15 printable characters; "0" is a radio without a TEI.
TEST(RadioInformationTest, TeiTextKeepsEveryReplyAsPrintableDigits) {
  using Bytes = std::vector<std::uint8_t>;
  // A lone character '0', with or without zero bytes after it, is taken as text; read as digits it
  // would show as "30". A single zero byte is no such text and shows as "00". In the control-byte
  // case 0x1B becomes "1;", and the limit of 15 ends the text halfway through 0x09.
  const struct {
    const char* name;
    Bytes reply;
    const char* text;
  } cases[] = {
      {"nothing", {}, ""},
      {"the text 0", {'0'}, "0"},
      {"the text 0 with zero bytes after it", {'0', 0, 0}, "0"},
      {"one byte", {0x12}, "12"},
      {"a zero byte", {0x00}, "00"},
      {"seven bytes", {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34}, "12345678901234"},
      {"a TEI", {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F}, "123456789012345"},
      {"fifteen bytes", Bytes(15, 0xFF), "???????????????"},
      {"sixteen bytes", Bytes(16, 0x0A), "0:0:0:0:0:0:0:0"},
      {"control bytes",
       {0x07, 0x1B, 0x7F, 0x80, 0x0D, 0x0A, 0x00, 0x09, 0x30, 0x31},
       "071;7?800=0:000"},
      {"many bytes", Bytes(300, 0x99), "999999999999999"},
  };
  for (const auto& c : cases) {
    const std::string text = radio_info::TeiTextFromReply(
        c.reply.empty() ? nullptr : c.reply.data(), c.reply.size(), 15);
    EXPECT_EQ(text, c.text) << c.name;
    // The range '0' to '?' is exactly what adding 0 to 15 to '0' can give.
    for (const char character : text) EXPECT_TRUE(character >= '0' && character <= '?') << c.name;
  }
}

TEST(RadioInformationTest, PcTimeUsesEnglishMonthNames) {
  std::tm time{};
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  time.tm_mday = 3;
  // Months count from 0 and years from 1900, so 11 is December and 126 is 2026.
  time.tm_mon = 11;
  time.tm_year = 126;
  EXPECT_EQ(radio_info::PcTimeText(time), "09:05:07  03 December 2026");
}

}  // namespace
