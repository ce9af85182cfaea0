#include "model/CustomisationFileFormat.h"

#include <algorithm>
#include <cctype>

std::string CustomisationFileExtension(const std::string& fileName) {
  std::string extension = fileName.substr(fileName.size() > 3 ? fileName.size() - 3 : 0);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

CustomisationFileFormat CustomisationFileFormatOf(const std::string& fileName, int accessLevel) {
  const std::string extension = CustomisationFileExtension(fileName);
  const bool textLevel = accessLevel == 1 || accessLevel == 3;
  if (textLevel && extension == "csa") return CustomisationFileFormat::Text;
  if (textLevel && extension == "csu") return CustomisationFileFormat::UnicodeText;
  return CustomisationFileFormat::Binary;
}
