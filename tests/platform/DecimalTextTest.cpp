/*
 * Checks that the decimal reader gives the value, length and overflow flag expected of strtol with
 * a 32-bit long, and stays within its view.
 */
#include "platform/DecimalText.h"

#include <gtest/gtest.h>

#include <string>

using platform::ReadDecimalLong32;

TEST(DecimalText, ReadsLikeStrtolWithA32BitLong) {
  struct Case {
    std::string text;
    std::int32_t value;
    // Blanks, the sign and digits past an overflow all count: two spaces, a tab, a plus and "17"
    // make 6, and the x is left.
    std::size_t consumed;
    bool overflow;
  } cases[] = {
      {"0", 0, 1, false},
      {"255", 255, 3, false},
      {"  \t+17x", 17, 6, false},
      {"-0", 0, 2, false},
      {"-2147483648", INT32_MIN, 11, false},
      {"2147483647", INT32_MAX, 10, false},
      {"2147483648", INT32_MAX, 10, true},
      {"-2147483649", INT32_MIN, 11, true},
      {"99999999999999999999999999", INT32_MAX, 26, true},
      {"000000000000000000000000012", 12, 27, false},
      {"12 ", 12, 2, false},
  };
  for (const auto& c : cases) {
    const auto r = ReadDecimalLong32(c.text);
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.consumed, c.consumed) << c.text;
    EXPECT_EQ(r.overflow, c.overflow) << c.text;
  }
}

TEST(DecimalText, TextWithoutDigitsConsumesNothing) {
  for (const std::string text : {"", " ", "-", " +", "abc", "+-1", "\v\f"}) {
    const auto r = ReadDecimalLong32(text);
    EXPECT_EQ(r.consumed, 0u) << text;
    EXPECT_EQ(r.value, 0) << text;
  }
}

TEST(DecimalText, StopsAtTheEndOfAViewWithoutATerminator) {
  const std::string buffer = "12345";
  // The 3 lies right after the view in memory, so a reader that ran on to the terminator would
  // return 12345 and consume 5.
  const auto r = ReadDecimalLong32(std::string_view(buffer).substr(0, 2));
  EXPECT_EQ(r.value, 12);
  EXPECT_EQ(r.consumed, 2u);
}
