#include "model/CustomisationFileFormat.h"

#include <algorithm>
#include <cctype>

#include "model/CustomisationFileHeader.h"
#include "model/CustomisationFileText.h"
#include "model/RulesError.h"

namespace {

bool IsTextFormatLevel(int accessLevel) { return accessLevel == 1 || accessLevel == 3; }

// The binary header ends in its reserved block, which every save writes as zeros.
constexpr std::size_t kReservedStart = kFormLeadingBytes - CustomisationFileHeader::kReservedSize;

enum class LeadingForm { Binary, Text, Neither };

// A 16-bit unit that one of the text files' 8-bit characters becomes: a zero high byte over a
// character that is not zero.
bool IsTextUnit(unsigned char low, unsigned char high) { return high == 0 && low != 0; }

// The 8-bit characters of the text units at the start of `bytes`, up to the first unit that is
// not one.
std::string LeadingUnitText(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto low = static_cast<unsigned char>(bytes[at]);
    if (!IsTextUnit(low, static_cast<unsigned char>(bytes[at + 1]))) break;
    text += static_cast<char>(low);
  }
  return text;
}

// Where the text of a 16-bit file begins: at its first byte when the file begins with its header
// (it was saved without a mark), else after the two bytes of its mark, whatever they are.
std::size_t UnicodeTextStart(std::string_view leading) {
  return BeginsTextHeader(LeadingUnitText(leading)) ? 0 : 2;
}

// 16-bit little-endian text: its mark FF FE, or (with the mark missing or replaced) units none of
// which is zero, some of them 8-bit characters, as every line of the header is. A letter of a
// description or a text may be any other unit: 8-bit text holds no zero byte, and a binary header
// holds its zero reserved block.
bool ReadsAsUnicodeText(std::string_view leading) {
  if (leading.substr(0, 2) == "\xFF\xFE") return true;
  const std::string_view units =
      leading.substr(std::min(leading.size(), UnicodeTextStart(leading)));
  bool holdsTextUnit = false;
  for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
    const auto low = static_cast<unsigned char>(units[at]);
    const auto high = static_cast<unsigned char>(units[at + 1]);
    if (low == 0 && high == 0) return false;
    holdsTextUnit = holdsTextUnit || IsTextUnit(low, high);
  }
  return holdsTextUnit;
}

// A whole binary header as every save writes it: its writer stamped (the Programmer_ID of its
// first two bytes is not zero) and its reserved block zero.
bool ReadsAsBinaryHeader(std::string_view leading) {
  return leading.size() >= kFormLeadingBytes &&
         leading.substr(0, sizeof(CustomisationFileHeader::programmerIdentity))
                 .find_first_not_of('\0') != std::string_view::npos &&
         leading.substr(kReservedStart, CustomisationFileHeader::kReservedSize)
                 .find_first_not_of('\0') == std::string_view::npos;
}

// The text of a file read as text begins with its header: a file of another start is damaged
// text, or no text at all, whatever level reads it.
bool BeginsWithHeader(std::string_view leading) {
  if (!ReadsAsUnicodeText(leading)) return BeginsTextHeader(leading);
  return BeginsTextHeader(
      LeadingUnitText(leading.substr(std::min(leading.size(), UnicodeTextStart(leading)))));
}

// What a file's start is. 8-bit text holds no zero byte; 16-bit text holds one in every unit;
// a binary header holds its zero reserved block.
LeadingForm FormOfLeading(std::string_view leading) {
  if (ReadsAsUnicodeText(leading) || leading.find('\0') == std::string_view::npos)
    return LeadingForm::Text;
  return ReadsAsBinaryHeader(leading) ? LeadingForm::Binary : LeadingForm::Neither;
}

std::string NeitherText(const std::string& path) {
  return "Unknown customisation file found \n" + path +
         " will not be loaded: it is neither a binary customisation file nor 8-bit or 16-bit "
         "(UTF-16) text";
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

CustomisationFileForm CustomisationFileFormToRead(const std::string& path, int accessLevel,
                                                  std::string_view leading) {
  leading = leading.substr(0, kFormLeadingBytes);
  const std::string extension = CustomisationFileExtension(path);
  if (extension != "csa" && extension != "csu")
    return {CustomisationFileFormatOf(path, accessLevel)};
  // No form holds a customisation in less than one 16-bit unit.
  if (leading.size() < 2) throw CRulesError(NeitherText(path), 0);
  switch (FormOfLeading(leading)) {
    case LeadingForm::Binary:
      return {CustomisationFileFormat::Binary};
    case LeadingForm::Neither:
      throw CRulesError(NeitherText(path), 0);
    case LeadingForm::Text:
      break;
  }
  // A level that reads no text tells a text file (which another level opens) from a start that
  // no level opens.
  if (!IsTextFormatLevel(accessLevel) && !BeginsWithHeader(leading))
    throw CRulesError(NeitherText(path), 0);
  if (!IsTextFormatLevel(accessLevel))
    throw CRulesError("Text customisation file found \n" + path +
                          " will not be loaded: text customisation files are opened at "
                          "Field/Dealer and Engineering levels only",
                      0);
  const CustomisationFileFormat format = CustomisationFileFormatOf(path, accessLevel);
  if (format != CustomisationFileFormat::UnicodeText) return {format};
  return {format, std::min(leading.size(), UnicodeTextStart(leading))};
}
