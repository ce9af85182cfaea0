#pragma once
// Damaged copies of the installation's rule file, each with how its refusal's reason begins:
// the ways a rule file is found broken (empty, comments only, without the hardware code's rules,
// cut short in the middle of a line, a line with too few fields, a default its type refuses,
// binary junk, a line too long).

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct DamagedRuleFile {
  const char* name;
  std::string text;
  std::string reason;  // how the reason for refusing it begins
};

// A case is shown by its name, not its bytes.
inline void PrintTo(const DamagedRuleFile& file, std::ostream* out) { *out << file.name; }

inline std::string InstalledRuleFileText() {
  std::ifstream file(std::string(QV_SOURCE_DIR) + "/data/TestRule.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<DamagedRuleFile> DamagedRuleFiles() {
  const std::string intact = InstalledRuleFileText();
  const std::string missingRules = "It has no rule for ";

  std::string without901;
  for (std::size_t at = 0; at < intact.size();) {
    const std::size_t end = intact.find('\n', at) + 1;
    const std::string line = intact.substr(at, end - at);
    if (line.rfind("901.", 0) != 0) without901 += line;
    at = end;
  }

  // Half the file, ending a few characters into a plain rule line.
  std::size_t cutAt = intact.size() / 2;
  while (!(intact[cutAt] == '\n' && std::isdigit(static_cast<unsigned char>(intact[cutAt + 1]))))
    ++cutAt;
  const std::string half = intact.substr(0, cutAt + 6);
  const auto halfLines = std::count(half.begin(), half.end(), '\n') + 1;

  const std::size_t secondLine = intact.find('\n') + 1;
  std::string badLine = intact;
  badLine.insert(secondLine, "1100,TYPE_BYTE,0,9\n");

  // A default that its own type refuses: the message names the parameter and its line.
  const std::string rule2460 = "2460,TYPE_WORD,0,65535,0,";
  std::string refusedDefault = intact;
  const std::size_t at2460 = refusedDefault.find("\n" + rule2460) + 1;
  refusedDefault.replace(at2460, rule2460.size(), "2460,TYPE_WORD,0,65535,zz,");
  const auto line2460 = std::count(intact.begin(), intact.begin() + at2460, '\n') + 1;

  std::mt19937 random(20260101);
  std::string junk(4096, '\0');
  for (char& byte : junk) byte = static_cast<char>(random());

  return {
      {"Empty", "", missingRules},
      {"CommentsOnly", "# rules\n# more rules\n", missingRules},
      {"WithoutTheHardwareCode", without901, missingRules + "8 of "},
      {"CutInTheMiddleOfALine", half,
       "CLevel1Rules::CLevel1Rules: Rule line cut short (no line end) (line " +
           std::to_string(halfLines) + " of "},
      {"LineWithTooFewFields", badLine, "CLevel1Rules::CLevel1Rules: Missing field (line 2 of "},
      {"DefaultItsTypeRefuses", refusedDefault,
       "The default \"zz\" of parameter 2460 \"N251 (Maximum length of TL-SDU (Basic link))\" "
       "is not a TYPE_WORD value: CParamData::StrToWORD: Invalid character in string (line " +
           std::to_string(line2460) + " of "},
      {"BinaryJunk", junk, ""},
      {"VeryLongLine", "1," + std::string(100000, '9') + ",,,0,Name\n" + intact,
       "CLevel1Rules::CLevel1Rules: Field too long (line 1 of "},
  };
}
