/*
 * Packs a digit string into a fixed eight-byte field, ignoring digits past the sixteenth.
 */
#include "tests/sim/SimTei.h"

namespace sim {

namespace {

constexpr std::size_t kTeiBytes = 8;

}  // namespace

Bytes PackedTei(const std::string& digits) {
  Bytes out(kTeiBytes, 0xFF);
  for (std::size_t i = 0; i < digits.size() && i < 2 * kTeiBytes; ++i) {
    const auto nibble = static_cast<std::uint8_t>((digits[i] - '0') & 0x0F);
    // An even position presets the low nibble to 0xF, which the next digit replaces: "123" gives
    // 0x12, 0x3F, then 0xFF.
    out[i / 2] = i % 2 ? static_cast<std::uint8_t>((out[i / 2] & 0xF0) | nibble)
                       : static_cast<std::uint8_t>((nibble << 4) | 0x0F);
  }
  return out;
}

}  // namespace sim
