#include "model/ParamIterator.h"

#include <algorithm>

#include "model/ParamData.h"

namespace {

bool NeverInFiles(int number) {
  return number == 6120 || number == 6125 || number == 6140 || number == 901 || number == 996;
}

void Keep(std::vector<CParamIndex>& indices, const CParamIndex& index) {
  if (!NeverInFiles(index.GetIndex())) indices.push_back(index);
}

}  // namespace

CParamIterator::CParamIterator(CParamData* store) {
  CParamIndex index;
  try {
    for (Keep(m_indices, store->FirstParameter(index));; Keep(m_indices, store->NextParameter(index)))
      ;
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  std::sort(m_indices.begin(), m_indices.end(),
            [](const CParamIndex& a, const CParamIndex& b) { return a.GetKey() < b.GetKey(); });
}

void CParamIterator::First(CParamIndex& out) {
  m_position = 0;
  Current(out);
}

void CParamIterator::Next(CParamIndex& out) {
  if (m_position < m_indices.size()) ++m_position;
  Current(out);
}

void CParamIterator::Current(CParamIndex& out) const {
  out = m_position < m_indices.size() ? m_indices[m_position] : CParamIndex(65535, 0, 0);
}
