#pragma once
// The header record that every customisation file carries: who wrote the file, when, and the
// user's note. Saving clears it and stamps it; loading reads it.

#include <array>
#include <cstdint>
#include <string>

struct CustomisationFileHeader {
  static constexpr std::size_t kUserTextSize = 128;
  static constexpr std::size_t kReservedSize = 370;

  std::uint16_t programmerIdentity = 0;
  std::uint32_t programmerVersion = 0;
  std::uint8_t fileIdentity = 0;
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  // Zero-terminated; the last byte is always zero.
  std::array<char, kUserTextSize> userText{};
  std::array<unsigned char, kReservedSize> reserved{};

  // The user text up to its terminating zero.
  std::string GetUserText() const;
  // Keeps at most the first 127 characters, so that the terminating zero always fits.
  void SetUserText(const std::string& text);
};
