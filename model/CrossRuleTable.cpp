/*
 * Flattens the families' number ranges into one hash map on the first lookup and answers later
 * lookups from that map. The order of the families decides nothing, because a number claimed twice
 * stops the build.
 */
#include "model/CrossRuleTable.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "model/CrossRuleFamilies.h"

namespace {

// Holds functions, not spans, so a family's table is fetched only while the map is built.
constexpr std::span<const CrossRule> (*kFamilies[])() = {
    SystemCrossRules,    TalkGroupCrossRules,   ScanListCrossRules, MultigroupCrossRules,
    FolderCrossRules,    MenuCrossRules,        KeyCrossRules,      QuickGroupCrossRules,
    InterfaceCrossRules, AlarmCrossRules,       AudioCrossRules,    LanguageCrossRules,
    DiallingCrossRules,  SckMaterialCrossRules,
};

std::unordered_map<int, CrossRuleCheck> BuildLookup() {
  std::unordered_map<int, CrossRuleCheck> lookup;
  for (auto family : kFamilies)
    for (const CrossRule& rule : family())
      for (int number = rule.firstNumber; number <= rule.lastNumber; ++number)
        if (!lookup.emplace(number, rule.check).second)
          throw std::logic_error("Two cross-parameter rules for parameter " +
                                 std::to_string(number));
  return lookup;
}

}  // namespace

CrossRuleCheck FindCrossRule(int number) {
  // Built once; if BuildLookup throws, the static stays uninitialised and the next call builds and
  // throws again.
  static const std::unordered_map<int, CrossRuleCheck> lookup = BuildLookup();
  const auto found = lookup.find(number);
  return found == lookup.end() ? nullptr : found->second;
}
