#pragma once
// The header record that every customisation file carries: who wrote the file, when, and the
// user's note. Saving clears it and stamps it; loading reads it.

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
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
  // Zero-terminated when this program stamps it; a file read may fill all 128 bytes.
  std::array<char, kUserTextSize> userText{};
  std::array<unsigned char, kReservedSize> reserved{};

  // The user text up to the first zero byte, at most 128 characters.
  std::string GetUserText() const;
  // Keeps at most the first 127 characters, so that the terminating zero always fits.
  void SetUserText(const std::string& text);
  // Clears the header and stamps this program as the file's writer and `now` as its time (left
  // zero without one); the user text stays.
  void Stamp(const std::optional<std::tm>& now);
};
