/*
 * Computes the link's CRC a byte at a time through a table built at compile time.
 */
#include "radio/link/LinkCrc.h"

#include <array>

namespace radio {
namespace {

constexpr std::array<std::uint16_t, 256> MakeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned index = 0; index < 256; ++index) {
    std::uint16_t value = static_cast<std::uint16_t>(index);
    // 0xA001 is 0x8005 bit-reversed, because bits leave at the low end. Index 128 shifts down to 1
    // in seven steps, and the eighth yields 0xA001.
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) ? static_cast<std::uint16_t>((value >> 1) ^ 0xA001)
                          : static_cast<std::uint16_t>(value >> 1);
    table[index] = value;
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

}  // namespace

std::uint16_t DpCrc16Update(std::uint16_t crc, std::uint8_t byte) {
  return static_cast<std::uint16_t>((crc >> 8) ^ kTable[(crc ^ byte) & 0xFF]);
}

std::uint16_t Crc16Usb(const std::uint8_t* data, std::size_t size) {
  std::uint16_t crc = kCrcInitial;
  for (std::size_t i = 0; i < size; ++i) crc = DpCrc16Update(crc, data[i]);
  return static_cast<std::uint16_t>(crc ^ 0xFFFF);
}

}  // namespace radio
