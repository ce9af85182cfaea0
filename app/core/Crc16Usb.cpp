/*
 * Computes the USB CRC-16 of a byte string, one table lookup per byte, with the table built at
 * compile time.
 */
#include "app/core/Crc16Usb.h"

#include <array>

namespace crc16usb {
namespace {

// This is 0x8005 with its bits reversed, because the register shifts right and takes the lowest
// bit first.
constexpr std::uint16_t kReflectedPolynomial = 0xA001;

constexpr std::array<std::uint16_t, 256> MakeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    std::uint16_t value = static_cast<std::uint16_t>(i);
    // Eight steps, one per bit of the index. Index 1 goes to 0xA001, then 0xF001, and ends as
    // 0xC0C1.
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) ? static_cast<std::uint16_t>((value >> 1) ^ kReflectedPolynomial)
                          : static_cast<std::uint16_t>(value >> 1);
    table[i] = value;
  }
  return table;
}

constexpr auto kTable = MakeTable();

}  // namespace

std::uint16_t Update(std::uint16_t reg, std::uint8_t byte) {
  return static_cast<std::uint16_t>((reg >> 8) ^ kTable[(reg ^ byte) & 0xFF]);
}

std::uint16_t Compute(std::string_view bytes) {
  std::uint16_t reg = kInitialRegister;
  for (char c : bytes) reg = Update(reg, static_cast<std::uint8_t>(c));
  // The final inversion happens only here, so a caller that chains Update itself holds the
  // register not yet inverted.
  return static_cast<std::uint16_t>(reg ^ 0xFFFF);
}

}  // namespace crc16usb
