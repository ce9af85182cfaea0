#pragma once
// The header record that every customisation file carries: which program wrote it, when, and
// the user's description. Stamped on every save, stored as read on every load.

#include <array>
#include <cstdint>
#include <string>

struct CustomisationFileHeader {
  static constexpr std::uint16_t kProgrammerId = 0x2501;
  static constexpr std::uint32_t kProgrammerVersion = 0x56060303;  // 'V' 6.3.3
  static constexpr std::uint8_t kFileId = 1;
  static constexpr std::size_t kUserTextBytes = 128;
  static constexpr std::size_t kReservedBytes = 370;

  std::uint16_t programmerId = 0;
  std::uint32_t programmerVersion = 0;
  std::uint8_t fileId = 0;
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  // Zero-terminated text, padded with zero bytes.
  std::array<char, kUserTextBytes> userTextDescription{};
  std::array<std::uint8_t, kReservedBytes> reserved{};

  // The text up to the first zero byte.
  std::string UserText() const;
  // At most 127 characters, the rest zero.
  void SetUserText(const std::string& text);
};
