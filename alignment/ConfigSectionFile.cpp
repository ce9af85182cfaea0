/*
 * Parses a configuration file line by line into text elements that Find later looks up by index.
 * Load feeds every line to ReadLine, which uses the first non-blank character to skip the line,
 * open a section or read an assignment. ReadSection leaves the section number in m_section, and
 * ReadAssignment combines it with the sub-indices of the name to form the element's key, so a
 * header has to come before its assignments. The first malformed line ends the load with an
 * exception; elements added before it stay in the object.
 */
#include "alignment/ConfigSectionFile.h"

#include <algorithm>
#include <vector>

#include "platform/DecimalText.h"
#include "platform/FileReading.h"

namespace {

constexpr std::int32_t kLastSection = 65535;
// Sub-indices above this do not fit the store's index keys.
constexpr std::int32_t kLastSubIndex = 253;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void Fail(const std::string& message, int code) { throw CRulesError(message, code); }

// The pieces of `text` between separators, empty pieces left out.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t end = std::min(text.find_first_of(separators, position), text.size());
    // Adjacent separators give end == position and add nothing, so "Value1 = 5" split at "= \t"
    // yields just "Value1" and "5".
    if (end > position) pieces.push_back(text.substr(position, end - position));
    position = end + 1;
  }
  return pieces;
}

std::size_t DigitsAt(std::string_view text, std::size_t position) {
  std::size_t end = position;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end - position;
}

// An optional sign, then one or more digits and nothing else.
bool IsWholeNumberText(std::string_view text) {
  const std::size_t digitsFrom = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  // The size test comes first so that an empty text or a lone sign is refused.
  return text.size() > digitsFrom && DigitsAt(text, digitsFrom) == text.size() - digitsFrom;
}

}  // namespace

std::optional<std::int32_t> CConfigSectionFile::WholeNumber(std::string_view text,
                                                            std::int32_t minimum,
                                                            std::int32_t maximum) {
  if (!IsWholeNumberText(text)) return std::nullopt;
  const platform::DecimalPrefix number = platform::ReadDecimalLong32(text);
  // Overflow is tested along with the limits, since digits alone may still exceed 32 bits.
  if (number.overflow || number.value < minimum || number.value > maximum) return std::nullopt;
  return number.value;
}

bool CConfigSectionFile::Load(const char* path) {
  platform::FileInStream in(path);
  if (const std::error_code error = in.OpenError()) {
    if (platform::IsNotAFile(error)) Fail(platform::DescribeReadFailure(path, error), kNotAFile);
    Fail("Can't open file", kCannotOpen);
  }
  std::string line;
  m_lineNumber = 0;
  while (std::getline(in, line)) {
    ++m_lineNumber;
    // getline removes only the LF, so the CR of a CR LF ending would otherwise become part of the
    // last piece.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadLine(line);
  }
  // A normal end of file also sets the fail bit, but together with eof; fail without eof, or bad,
  // means that reading stopped early.
  if (in.bad() || (in.fail() && !in.eof())) Fail("Can't open file", kCannotOpen);
  return true;
}

bool CConfigSectionFile::Find(const CParamIndex& index, std::string& text) {
  if (!HoldsParameter(index)) return false;
  GetText(index, text);
  return true;
}

void CConfigSectionFile::ReadLine(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  if (start == line.size()) return;
  switch (line[start]) {
    case '/':
    case ';':
      return;
    case '[':
      ReadSection(line, start + 1);
      return;
    case 'V':
    case 'v':
      // An assignment before any section header breaks out to the unexpected-character error
      // below.
      if (m_inSection) {
        ReadAssignment(line, start);
        return;
      }
      break;
    default:
      break;
  }
  Fail("Unexpected character in line", kUnexpectedCharacter);
}

void CConfigSectionFile::ReadSection(const std::string& line, std::size_t start) {
  // Words after the number on the header line are ignored.
  const auto pieces = Pieces(std::string_view(line).substr(start), " \t[]");
  // "[]" leaves no piece at all, and "[12a]" gives a piece that is not a number; both are refused
  // here.
  if (pieces.empty() || !IsWholeNumberText(pieces[0]))
    Fail("Invalid characters in section name", kInvalidSectionName);
  m_inSection = true;
  // A number out of range still opens a section, but with kAbsent, which ReadAssignment tests
  // before it stores.
  m_section = WholeNumber(pieces[0], 0, kLastSection).value_or(CParamIndex::kAbsent);
}

void CConfigSectionFile::ReadAssignment(const std::string& line, std::size_t start) {
  const std::string_view assignment = std::string_view(line).substr(start);
  // The text starts with "V", which is no separator, so pieces[0] below exists even when nothing
  // else does.
  if (assignment.find('=') == std::string_view::npos) Fail("No = in expresion", kNoEquals);
  const auto pieces = Pieces(assignment, "= \t");

  // "Value" (either case of its first letter), then sub-index 1, then "." and sub-index 2.
  const std::string_view name = pieces[0];
  if (name.substr(1, 4) != "alue")
    Fail("Invalid characters in sub-parameter name", kInvalidSubParameterName);
  // The comparison above has established at least five characters, so this substr cannot throw.
  std::string_view rest = name.substr(5);
  int subIndex1 = CParamIndex::kAbsent;
  int subIndex2 = CParamIndex::kAbsent;
  const std::size_t digits1 = DigitsAt(rest, 0);
  bool valid = true;
  if (digits1 > 0) {
    const auto number = WholeNumber(rest.substr(0, digits1), 0, kLastSubIndex);
    valid = number.has_value();
    subIndex1 = number.value_or(0);
  }
  rest.remove_prefix(digits1);
  if (valid && !rest.empty() && rest[0] == '.') {
    // A dot without digits before it counts as sub-index 1 = 0: "Value.3" in section 900 becomes
    // (900, 0, 3).
    if (digits1 == 0) subIndex1 = 0;
    const std::size_t digits2 = DigitsAt(rest, 1);
    if (digits2 > 0) {
      const auto number = WholeNumber(rest.substr(1, digits2), 0, kLastSubIndex);
      valid = number.has_value();
      subIndex2 = number.value_or(0);
    }
    // Removes the dot and its digits; "Value2." therefore passes, with sub-index 2 left absent.
    rest.remove_prefix(1 + digits2);
  }
  // Anything still left is an error, such as the "x" of "Value1.2x"; so is a sub-index over the
  // limit, as in "Value254".
  if (!valid || !rest.empty())
    Fail("Invalid characters in sub-parameter name", kInvalidSubParameterName);
  if (pieces.size() < 2) Fail("No value to assign", kNoValue);
  if (m_section == CParamIndex::kAbsent) return;  // no parameter has the section's number

  const CParamIndex index(m_section, subIndex1, subIndex2);
  AddParameter(index, TYPE_STRING);
  SetText(index, std::string(pieces[1]));
}
