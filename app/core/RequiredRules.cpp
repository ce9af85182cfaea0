/*
 * Checks that the installed rules cover a list of required indices and reports the gaps in a
 * single error. The rules are walked once to build a RuleIndices, which then answers for each
 * required index. Missing indices are all collected before the throw, so the message can give
 * their total.
 */
#include "app/core/RequiredRules.h"

#include <set>
#include <string>
#include <tuple>

#include "model/RulesError.h"

namespace {

// How many missing indices the message names.
constexpr std::size_t kNamedAtMost = 10;

// The installed rules' indices: looked up whole, and those with a "?" tried as patterns.
class RuleIndices {
 public:
  explicit RuleIndices(const CLevel1Rules& rules) {
    std::size_t position = 0;
    // Both calls share `position` as the cursor of the walk, which ends at a null pointer. A
    // template goes into both containers, so it is also found by its own components.
    for (const CParamIndex* index = rules.GetFirstRuleIndex(position); index;
         index = rules.GetNextRuleIndex(position)) {
      m_exact.insert(Components(*index));
      if (index->IsTemplate()) m_patterns.push_back(*index);
    }
  }

  bool HasRuleFor(const CParamIndex& index) const {
    // The set lookup comes first; the linear scan over the patterns is needed only when it misses.
    if (m_exact.count(Components(index))) return true;
    for (const CParamIndex& pattern : m_patterns)
      if (pattern.MatchesPattern(index)) return true;
    return false;
  }

 private:
  using Key = std::tuple<int, int, int>;
  static Key Components(const CParamIndex& index) {
    return {index.GetIndex(), index.GetSubIndex1(), index.GetSubIndex2()};
  }

  std::set<Key> m_exact;
  std::vector<CParamIndex> m_patterns;
};

}  // namespace

void CheckRequiredRules(const CLevel1Rules& rules, const std::vector<CParamIndex>& required) {
  const RuleIndices defined(rules);
  std::vector<CParamIndex> missing;
  for (const CParamIndex& index : required)
    if (!defined.HasRuleFor(index)) missing.push_back(index);
  if (missing.empty()) return;

  std::string named;
  // With 12 missing, the text names the first ten and ends in ", ...", while the count still says
  // 12.
  for (std::size_t i = 0; i < missing.size() && i < kNamedAtMost; ++i)
    named += (i ? ", " : "") + ParamIndexText(missing[i]);
  if (missing.size() > kNamedAtMost) named += ", ...";
  throw CRulesError("It has no rule for " + std::to_string(missing.size()) + " of the " +
                        std::to_string(required.size()) + " parameters the program needs: " + named,
                    0);
}
