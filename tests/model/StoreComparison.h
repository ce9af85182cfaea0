#pragma once
// Two stores compared as a user would tell them apart: the values of the elements, and the
// verdicts of a full validation.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FakeModelHost.h"
#include "model/CustomisationStore.h"
#include "model/Level2Rules.h"

// The verdicts of a full validation pass, which checks every element at level 1 and against
// the level-2 rules, going on past each violation; then the warnings it asked `host` about.
inline std::vector<std::string> Verdicts(CustomisationStore& validated, FakeModelHost& host) {
  std::vector<std::string> verdicts;
  CParamIndex failed;
  std::string message;
  host.validationWarnings.clear();
  validated.Validate(CLevel2Rules::ACTION_START, &failed, &message);
  for (int result = CLevel2Rules::RESULT_STARTED; result != CLevel2Rules::RESULT_PASS_ENDED;) {
    result = validated.Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
    if (result != CLevel2Rules::RESULT_VIOLATION) continue;
    verdicts.push_back(message);
    validated.Validate(CLevel2Rules::ACTION_IGNORE, &failed, &message);
  }
  for (const std::string& warning : host.validationWarnings)
    verdicts.push_back("warning: " + warning);
  return verdicts;
}

// The elements of two snapshots (StoreSnapshot.h) whose values differ, one line each for the
// first few, then their count.
inline std::string Differences(const std::map<std::uint32_t, std::string>& saved,
                               const std::map<std::uint32_t, std::string>& opened) {
  constexpr int kShown = 12;
  auto subIndex = [](std::uint32_t packed) {
    const int sub = static_cast<int>(packed & 0xFF);
    return sub == 0xFF ? CParamIndex::kAbsent : sub;
  };
  std::ostringstream lines;
  int count = 0;
  for (const auto& [key, value] : saved) {
    const auto found = opened.find(key);
    const std::string other = found == opened.end() ? "(missing)" : found->second;
    if (other == value || ++count > kShown) continue;
    lines << ParamMessagePrefix(
                 CParamIndex(static_cast<int>(key >> 16), subIndex(key >> 8), subIndex(key)))
          << value << " saved, " << other << " opened\n";
  }
  if (count > kShown) lines << count << " elements differ\n";
  return lines.str();
}
