/*
 * Folds bytes into the running CRC register through a table built at compile time, so a text may
 * be added in pieces.
 */
#include "radio/keys/Crc32Bzip2.h"

#include <array>

namespace ssck {

namespace {

constexpr std::uint32_t kPolynomial = 0x04C11DB7;

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t reg = byte << 24;
    // Eight shifts here let Update handle a whole byte with one lookup.
    for (int bit = 0; bit < 8; ++bit)
      reg = (reg & 0x80000000u) ? (reg << 1) ^ kPolynomial : reg << 1;
    table[byte] = reg;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

void Crc32Bzip2::Update(std::string_view bytes) {
  for (const char ch : bytes)
    m_register =
        (m_register << 8) ^ kTable[((m_register >> 24) ^ static_cast<std::uint8_t>(ch)) & 0xFF];
}

}  // namespace ssck
