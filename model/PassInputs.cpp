/*
 * Remembers what each passed check read and finds the checks whose inputs have changed since.
 * NoteCheck() keeps an element's state and a pair of element and check; TakeOvertakenChecks()
 * compares the states with the store, forgets the changed ones and returns the checks to repeat.
 */
#include "model/PassInputs.h"

#include <algorithm>

#include "model/ParamData.h"
#include "model/RulesError.h"

void PassInputs::Clear() {
  m_states.clear();
  m_reads.clear();
}

void PassInputs::NoteCheck(const CParamData& store, const CParamIndex& checked,
                           std::vector<std::uint32_t>& lookups) {
  std::sort(lookups.begin(), lookups.end());
  lookups.erase(std::unique(lookups.begin(), lookups.end()), lookups.end());
  for (const std::uint32_t key : lookups) {
    auto [it, added] = m_states.try_emplace(key);
    // A later state must not replace the first: the earlier checks that read the old value would
    // no longer be found.
    if (added) it->second = store.ElementState(key);
    m_reads.emplace_back(key, checked.GetKey());
  }
}

std::vector<CParamIndex> PassInputs::TakeOvertakenChecks(const CParamData& store) {
  std::vector<std::uint32_t> changed;
  for (auto it = m_states.begin(); it != m_states.end();) {
    if (store.ElementState(it->first) == it->second) {
      ++it;
      continue;
    }
    changed.push_back(it->first);
    it = m_states.erase(it);
  }
  // The hash map yields its keys in no useful order, and the binary search below needs them
  // sorted.
  std::sort(changed.begin(), changed.end());
  const auto readsChanged = [&changed](const std::pair<std::uint32_t, std::uint32_t>& read) {
    return std::binary_search(changed.begin(), changed.end(), read.first);
  };
  std::vector<std::uint32_t> overtaken;
  for (const auto& read : m_reads)
    if (readsChanged(read)) overtaken.push_back(read.second);
  // Reads of unchanged elements stay, so a repeated check may note the same pair twice; the
  // removal of duplicates below absorbs that.
  std::erase_if(m_reads, readsChanged);
  std::sort(overtaken.begin(), overtaken.end());
  overtaken.erase(std::unique(overtaken.begin(), overtaken.end()), overtaken.end());

  std::vector<CParamIndex> checks;
  checks.reserve(overtaken.size());
  for (const std::uint32_t key : overtaken) {
    try {
      checks.push_back(store.GetParameter(key));
    } catch (const CRulesError&) {
      // The element is gone, and its check with it.
    }
  }
  return checks;
}
