#include "model/CustomisationFileHeader.h"

#include <algorithm>
#include <cstring>

std::string CustomisationFileHeader::GetUserText() const {
  const auto end = std::find(userText.begin(), userText.end() - 1, '\0');
  return std::string(userText.begin(), end);
}

void CustomisationFileHeader::SetUserText(const std::string& text) {
  userText.fill('\0');
  const std::size_t length = std::min(text.size(), kUserTextSize - 1);
  std::memcpy(userText.data(), text.data(), length);
}
