#include "model/RuleFileReader.h"

#include <string_view>

#include "model/RulesError.h"
#include "platform/DecimalText.h"
#include "platform/FileReading.h"

namespace {

constexpr std::size_t kMaxFieldLength = 3999;
// A rule file is some hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxRuleFileBytes = 64u * 1024u * 1024u;
// The store packs each sub-index into a byte whose two top values mark "any" and "absent".
constexpr int kMaxListSubIndex = 253;

std::string_view FirstWord(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == line.npos) return {};
  const auto end = line.find(' ', start);
  return line.substr(start, end == line.npos ? line.npos : end - start);
}

// Takes the next comma-terminated field off the front of `rest`, the comma consumed.
std::string_view TakeField(std::string_view& rest) {
  const auto comma = rest.find(',');
  if (comma == rest.npos) throw CRulesError("CLevel1Rules::CLevel1Rules: Missing field", 0);
  if (comma > kMaxFieldLength) throw CRulesError("CLevel1Rules::CLevel1Rules: Field too long", 0);
  const std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return field;
}

int TakeNumberField(std::string_view& rest) {
  return platform::ReadDecimalLong32(TakeField(rest)).value;
}

// A list's first and last sub-index; a range the store cannot hold is refused before its
// elements are made.
int TakeSubIndexField(std::string_view& rest) {
  const int subIndex = TakeNumberField(rest);
  if (subIndex < 0 || subIndex > kMaxListSubIndex)
    throw CRulesError("CLevel1Rules::CLevel1Rules: List range out of bounds", 0);
  return subIndex;
}

// Plain rule defaults know three escapes: \n line feed, \\ backslash, \c comma; a backslash
// before anything else is dropped and the character kept, a final backslash dropped.
std::string DecodeDefault(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      decoded += text[i];
      continue;
    }
    if (++i == text.size()) break;
    switch (text[i]) {
      case 'n':
        decoded += '\n';
        break;
      case 'c':
        decoded += ',';
        break;
      default:
        decoded += text[i];
        break;
    }
  }
  return decoded;
}

// The name and options after the default: split at commas, empty pieces skipped.
void ApplyNameAndOptions(CParamRule& rule, std::string_view rest) {
  bool named = false;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    rest.remove_prefix(comma == rest.npos ? rest.size() : comma + 1);
    if (piece.empty()) continue;
    if (!named) {
      rule.SetName(std::string(piece));
      named = true;
    } else {
      rule.ApplyOption(piece);
    }
  }
  rule.FixTypeSize();
}

// A plain rule line; nullptr when its index field is empty (such a line defines no rule).
std::unique_ptr<CParamRule> ParsePlainRule(std::string_view rest) {
  const std::string_view indexText = TakeField(rest);
  const std::string_view type = TakeField(rest);
  const std::string_view minimum = TakeField(rest);
  const std::string_view maximum = TakeField(rest);
  const std::string_view defaultText = TakeField(rest);
  if (indexText.empty()) return nullptr;
  auto rule = std::make_unique<CParamRule>(CParamIndex(indexText), type, std::string(minimum),
                                           std::string(maximum), DecodeDefault(defaultText), "");
  ApplyNameAndOptions(*rule, rest);
  return rule;
}

// "@1," or "@3,": the three leading characters are taken as they stand.
std::unique_ptr<CParamRule> ParseListRule(std::string_view line) {
  const char kind = line.size() > 1 ? line[1] : '\0';
  if (kind != '1' && kind != '3')
    throw CRulesError("CLevel1Rules::CLevel1Rules: Invalid list definition type", 0);
  std::string_view rest = line.substr(std::min<std::size_t>(3, line.size()));
  const CParamIndex index(TakeField(rest));
  const int first1 = TakeSubIndexField(rest);
  const int last1 = TakeSubIndexField(rest);
  int first2 = -1, last2 = -1;
  if (kind == '3') {
    first2 = TakeSubIndexField(rest);
    last2 = TakeSubIndexField(rest);
  }
  const std::string_view type = TakeField(rest);
  const std::string_view minimum = TakeField(rest);
  const std::string_view maximum = TakeField(rest);
  const std::string_view defaultText = TakeField(rest);
  auto rule =
      std::make_unique<CParamRule>(index, type, std::string(minimum), std::string(maximum),
                                   std::string(defaultText), "", first1, last1, first2, last2);
  ApplyNameAndOptions(*rule, rest);
  return rule;
}

// Every line but a comment, a band block header and a block's end.
bool IsRuleLine(std::string_view line) {
  return !line.empty() && line[0] != '#' && line[0] != 'B' && line[0] != 'E';
}

bool IsCountedNumber(int number) {
  return !(number >= 900 && number <= 999) && number != 6120 && number != 6125 && number != 6140;
}

// Walks the lines, keeping track of band blocks.
class RuleFileParser {
 public:
  RuleFileParser(const std::string& band, bool activeBlocksOnly)
      : m_band(band), m_activeBlocksOnly(activeBlocksOnly) {}

  // `ended`: the line has its line feed. A rule line without one was cut short (the file's end
  // came in the middle of it), whether or not it is read.
  void ParseLine(std::string_view line, int lineNumber, bool ended) {
    if (!ended && IsRuleLine(line))
      throw CRulesError("CLevel1Rules::CLevel1Rules: Rule line cut short (no line end)", 0);
    if (m_skippingBlock) {
      if (FirstWord(line) == "END") m_skippingBlock = false;
      return;
    }
    if (line.empty()) return;
    switch (line[0]) {
      case 'E':
        m_inActiveBlock = false;
        return;
      case 'B':
        if (FirstWord(line) == "BEGIN") OpenBlock(line.substr(5));
        return;
      case '#':
        return;
      default:
        break;
    }
    if (m_activeBlocksOnly && !m_inActiveBlock) return;
    auto rule = line[0] == '@' ? ParseListRule(line) : ParsePlainRule(line);
    if (!rule) return;
    Count(rule->GetIndex().GetIndex());
    m_contents.rules.push_back({std::move(rule), lineNumber});
  }

  RuleFileContents Take() { return std::move(m_contents); }

 private:
  // Band codes are taken until the first word that is not two characters long.
  void OpenBlock(std::string_view codes) {
    bool active = false;
    for (std::string_view word = FirstWord(codes); word.size() == 2; word = FirstWord(codes)) {
      AddBand(std::string(word));
      active = active || word == m_band;
      codes.remove_prefix(static_cast<std::size_t>(word.data() - codes.data()) + word.size());
    }
    m_inActiveBlock = active;
    m_skippingBlock = !active;
  }

  void AddBand(const std::string& code) {
    for (const auto& known : m_contents.bands)
      if (known == code) return;
    m_contents.bands.push_back(code);
  }

  // Counts runs of one parameter number: the rules of a number are expected to stand together.
  void Count(int number) {
    if (number == m_previousNumber) return;
    m_previousNumber = number;
    if (IsCountedNumber(number)) ++m_contents.parameterCount;
  }

  const std::string& m_band;
  const bool m_activeBlocksOnly;
  bool m_inActiveBlock = false;
  bool m_skippingBlock = false;
  int m_previousNumber = 0;
  RuleFileContents m_contents;
};

}  // namespace

RuleFileContents ReadRuleFile(const std::string& path, const std::string& band,
                              bool activeBlocksOnly) {
  std::string text;
  if (const std::error_code error = platform::ReadFileContent(path, text, kMaxRuleFileBytes))
    throw CRulesError(
        "CLevel1Rules::CLevel1Rules: Can't open " + path +
            (platform::IsNotAFile(error) ? ": " + platform::DescribeReadFailure(path, error)
                                         : std::string()),
        0);

  RuleFileParser parser(band, activeBlocksOnly);
  std::string_view rest = text;
  for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    try {
      parser.ParseLine(line, lineNumber, end != std::string_view::npos);
    } catch (const CRulesError& error) {
      throw CRulesError(
          error.GetMessage() + " (line " + std::to_string(lineNumber) + " of " + path + ")",
          error.GetCode());
    }
  }
  return parser.Take();
}
