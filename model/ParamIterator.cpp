/*
 * Takes a sorted snapshot of a store's parameter indices once, then steps through it without
 * asking the store again. First must come before Next, which moves on before it reads.
 */
#include "model/ParamIterator.h"

#include <algorithm>

#include "model/ParamData.h"

namespace {

bool NeverInFiles(int number) {
  return number == 6120 || number == 6125 || number == 6140 || number == 901 || number == 996;
}

}  // namespace

CParamIterator::CParamIterator(CParamData* store) {
  auto keep = [this](const CParamIndex& index) {
    if (!NeverInFiles(index.GetIndex())) m_kept.push_back({index.GetKey(), index});
  };
  CParamIndex index;
  try {
    // The loop has no condition: the store ends its walk by throwing RULES_ERROR_END_OF_WALK, and
    // any other error is passed on.
    for (keep(store->FirstParameter(index));; keep(store->NextParameter(index)))
      ;
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  // Keys are unique, so any correct sort gives the one ascending order.
  std::sort(m_kept.begin(), m_kept.end(),
            [](const Kept& a, const Kept& b) { return a.key < b.key; });
}

void CParamIterator::First(CParamIndex& out) {
  m_position = 0;
  Current(out);
}

void CParamIterator::Next(CParamIndex& out) {
  // Stops at the end, so further calls keep returning the end mark.
  if (m_position < m_kept.size()) ++m_position;
  Current(out);
}

void CParamIterator::Current(CParamIndex& out) const {
  out = m_position < m_kept.size() ? m_kept[m_position].index : CParamIndex(65535, 0, 0);
}
