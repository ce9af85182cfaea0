#include "model/CustomisationFileHeader.h"

#include <algorithm>

std::string CustomisationFileHeader::UserText() const {
  const auto end = std::find(userTextDescription.begin(), userTextDescription.end(), '\0');
  return std::string(userTextDescription.begin(), end);
}

void CustomisationFileHeader::SetUserText(const std::string& text) {
  userTextDescription.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), kUserTextBytes - 1),
              userTextDescription.begin());
}
