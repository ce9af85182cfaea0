/*
 * Owns the rules in one vector and finds them through lists of positions, one list per parameter
 * number and one for rules numbered kAny. Append and Replace keep these lists in step with the
 * vector, and Find relies on each being ascending.
 */
#include "model/RuleList.h"

void RuleList::Append(std::unique_ptr<CParamRule> rule) {
  // Read before the move, which leaves `rule` null.
  const int number = rule->GetIndex().GetIndex();
  const std::size_t position = m_rules.size();
  m_rules.push_back(std::move(rule));
  if (number == CParamIndex::kAny)
    m_anyNumber.push_back(position);
  else
    m_byNumber[number].push_back(position);
}

std::unique_ptr<CParamRule> RuleList::Replace(std::size_t position,
                                              std::unique_ptr<CParamRule> rule) {
  const bool sameNumber = rule->GetIndex().GetIndex() == m_rules[position]->GetIndex().GetIndex();
  std::swap(rule, m_rules[position]);
  // With an unchanged number the position stays in its list; otherwise a full rebuild keeps both
  // lists ascending.
  if (!sameNumber) Reindex();
  return rule;
}

void RuleList::Reindex() {
  m_byNumber.clear();
  m_anyNumber.clear();
  for (std::size_t position = 0; position < m_rules.size(); ++position) {
    const int number = m_rules[position]->GetIndex().GetIndex();
    (number == CParamIndex::kAny ? m_anyNumber : m_byNumber[number]).push_back(position);
  }
}

CParamRule* RuleList::Find(const CParamIndex& index, int type) const {
  static const std::vector<std::size_t> kNone;
  const auto found = m_byNumber.find(index.GetIndex());
  const auto& numbered = found == m_byNumber.end() ? kNone : found->second;

  // Merge the two ascending position lists so that file order decides.
  auto next = numbered.begin();
  auto nextAny = m_anyNumber.begin();
  // With numbered positions 2 and 7 and any-number position 4, the rules are tried in the order 2,
  // 4, 7.
  while (next != numbered.end() || nextAny != m_anyNumber.end()) {
    const bool takeAny =
        next == numbered.end() || (nextAny != m_anyNumber.end() && *nextAny < *next);
    const std::size_t position = takeAny ? *nextAny++ : *next++;
    CParamRule& rule = *m_rules[position];
    if (rule.GetIndex().MatchesPattern(index) && rule.Governs(index, type)) return &rule;
  }
  return nullptr;
}
