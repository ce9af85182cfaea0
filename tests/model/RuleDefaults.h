#pragma once
// Builds a blank customisation for tests and benchmarks: every element that the rules of a rule
// file cover, each with the default of the first rule that covers it.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "model/ParamData.h"
#include "model/RuleFileReader.h"

inline void FillWithRuleDefaults(CParamData& store, const std::string& ruleFile,
                                 const std::string& band = "") {
  const RuleFileContents contents = ReadRuleFile(ruleFile, band, false);
  for (const auto& line : contents.rules)
    line.rule->ForEachElement([&](const CParamIndex& element) {
      store.AddParameter(element, line.rule->GetType());
    });
  // An element takes the default of the first rule in file order that covers it.
  std::unordered_set<std::uint32_t> done;
  for (const auto& line : contents.rules)
    line.rule->ForEachElement([&](const CParamIndex& element) {
      if (!element.IsTemplate() && done.insert(element.GetKey()).second)
        store.CParamData::SetText(element, line.rule->GetDefault());
    });
}
