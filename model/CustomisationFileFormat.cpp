#include "model/CustomisationFileFormat.h"

#include <algorithm>
#include <cctype>

#include "model/RulesError.h"

namespace {

bool IsTextFormatLevel(int accessLevel) { return accessLevel == 1 || accessLevel == 3; }

// Whether a file's start is a binary header rather than text: a 16-bit text begins with its
// mark FF FE and an 8-bit text holds no zero byte, while a binary header always holds some (the
// end of its description, its reserved block).
bool HoldsBinaryForm(std::string_view leading) {
  if (leading.substr(0, 2) == "\xFF\xFE") return false;
  return leading.substr(0, kFormLeadingBytes).find('\0') != std::string_view::npos;
}

}  // namespace

std::string CustomisationFileExtension(const std::string& fileName) {
  std::string extension = fileName.substr(fileName.size() > 3 ? fileName.size() - 3 : 0);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

CustomisationFileFormat CustomisationFileFormatOf(const std::string& fileName, int accessLevel) {
  const std::string extension = CustomisationFileExtension(fileName);
  const bool textLevel = IsTextFormatLevel(accessLevel);
  if (textLevel && extension == "csa") return CustomisationFileFormat::Text;
  if (textLevel && extension == "csu") return CustomisationFileFormat::UnicodeText;
  return CustomisationFileFormat::Binary;
}

CustomisationFileFormat CustomisationFileFormatToRead(const std::string& path, int accessLevel,
                                                      std::string_view leading) {
  const std::string extension = CustomisationFileExtension(path);
  if ((extension != "csa" && extension != "csu") || leading.empty())
    return CustomisationFileFormatOf(path, accessLevel);
  if (HoldsBinaryForm(leading)) return CustomisationFileFormat::Binary;
  if (!IsTextFormatLevel(accessLevel))
    throw CRulesError("Text customisation file found \n" + path +
                          " will not be loaded: text customisation files are opened at "
                          "Field/Dealer and Engineering levels only",
                      0);
  return CustomisationFileFormatOf(path, accessLevel);
}
