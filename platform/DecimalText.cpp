/*
 * Reads a signed decimal number from the start of a text, skipping leading white space and
 * stopping at the first non-digit. It returns the value clamped to 32 bits, the position where
 * reading stopped and whether it overflowed.
 */
#include "platform/DecimalText.h"

#include <limits>

namespace platform {
namespace {

bool IsCSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

DecimalPrefix ReadDecimalLong32(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

  std::size_t pos = 0;
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size() || !IsDigit(text[pos])) return {};

  // Accumulate the magnitude, stopping growth once it is beyond either limit.
  std::int64_t magnitude = 0;
  bool overflow = false;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    if (!overflow) {
      magnitude = magnitude * 10 + (text[pos] - '0');
      // One above kMax is let through because -2147483648 is valid; the check after the loop
      // catches +2147483648. Later digits are still consumed, so `pos` ends behind the whole
      // number.
      overflow = magnitude > kMax + 1;
    }
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (overflow || value > kMax || value < kMin) {
    overflow = true;
    value = negative ? kMin : kMax;
  }
  return {static_cast<std::int32_t>(value), pos, overflow};
}

}  // namespace platform
