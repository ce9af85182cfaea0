/*
 * Parses hexadecimal key number text strictly: the whole text must convert and be in range.
 */
#include "radio/keys/SsckKeyRow.h"

#include <charconv>

std::optional<int> ssck::KeyNumberOf(const std::string& sckn) {
  unsigned value = 0;  // unsigned, so that a sign is refused
  const char* end = sckn.data() + sckn.size();
  const auto [stop, error] = std::from_chars(sckn.data(), end, value, 16);
  // "1G" converts to 1 but stops at the G, so it is refused; "1F" gives 31, "20" is too large.
  if (sckn.empty() || error != std::errc() || stop != end ||
      value > static_cast<unsigned>(kLastKeyNumber))
    return std::nullopt;
  return static_cast<int>(value);
}
