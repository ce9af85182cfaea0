#pragma once
// The rules in file order, with a lookup by parameter number so that finding the first rule
// that governs an element tries only the rules of that number (and any rule whose number is
// "any") instead of the whole list.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/ParamRule.h"

class RuleList {
 public:
  RuleList() = default;
  RuleList(RuleList&&) = default;
  RuleList& operator=(RuleList&&) = default;

  void Append(std::unique_ptr<CParamRule> rule);
  // Puts `rule` in the place of the rule at `position` and returns the rule it replaced.
  std::unique_ptr<CParamRule> Replace(std::size_t position, std::unique_ptr<CParamRule> rule);

  std::size_t Size() const { return m_rules.size(); }
  CParamRule& At(std::size_t position) const { return *m_rules[position]; }

  // The first rule in list order whose index pattern matches `index` and which governs an
  // element of `type` there; nullptr when none does.
  CParamRule* Find(const CParamIndex& index, int type) const;

 private:
  void Reindex();

  std::vector<std::unique_ptr<CParamRule>> m_rules;
  // Positions of the rules of each parameter number, ascending; those with number "any" apart.
  std::unordered_map<int, std::vector<std::size_t>> m_byNumber;
  std::vector<std::size_t> m_anyNumber;
};
