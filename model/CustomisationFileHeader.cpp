/*
 * Keeps the header's user text within its fixed field and renews the other fields when a file is
 * stamped.
 */
#include "model/CustomisationFileHeader.h"

#include <algorithm>
#include <cstring>

namespace {

// This program ('V' 6.3.3) and the file kind.
constexpr std::uint16_t kProgrammerIdentity = 0x2501;
// One byte for each part: 0x56 is 'V', then 6, 3 and 3.
constexpr std::uint32_t kProgrammerVersion = 0x56060303;
constexpr std::uint8_t kFileIdentity = 1;

}  // namespace

std::string CustomisationFileHeader::GetUserText() const {
  // Without a zero byte the search ends at the array's end, giving all 128 characters.
  const auto end = std::find(userText.begin(), userText.end(), '\0');
  return std::string(userText.begin(), end);
}

void CustomisationFileHeader::SetUserText(const std::string& text) {
  userText.fill('\0');
  // The fill above supplies the terminator: 200 characters are cut to 127.
  const std::size_t length = std::min(text.size(), kUserTextSize - 1);
  std::memcpy(userText.data(), text.data(), length);
}

void CustomisationFileHeader::Stamp(const std::optional<std::tm>& now) {
  // Copied out first, because the reset below wipes it.
  const std::string text = GetUserText();
  *this = CustomisationFileHeader{};
  programmerIdentity = kProgrammerIdentity;
  programmerVersion = kProgrammerVersion;
  fileIdentity = kFileIdentity;
  SetUserText(text);
  if (!now) return;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 become 2024 and 5.
  year = static_cast<std::uint16_t>(now->tm_year + 1900);
  month = static_cast<std::uint8_t>(now->tm_mon + 1);
  day = static_cast<std::uint8_t>(now->tm_mday);
  hour = static_cast<std::uint8_t>(now->tm_hour);
  minute = static_cast<std::uint8_t>(now->tm_min);
  second = static_cast<std::uint8_t>(now->tm_sec);
}
