#pragma once
// Writes into a customisation store that are first checked and collected, then applied
// together: a radio reply is checked to its end before anything of it reaches the store, so a
// reply that turns out to be bad leaves the store as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"

class StoreWrites {
 public:
  explicit StoreWrites(CustomisationStore& store) : m_store(store) {}

  // The stored value of the element as T; throws CRulesError when the element is absent or
  // holds another type than one of `types` (all of which store a T).
  template <class T>
  T* Storage(const CParamIndex& index, std::initializer_list<int> types);

  template <class T>
  void Store(const CParamIndex& index, std::initializer_list<int> types, T value) {
    T* storage = Storage<T>(index, types);
    m_writes.push_back([storage, value = std::move(value)] { *storage = value; });
  }
  // The text of a text-valued element as it stands, without conversion or change report. A text
  // that keeps a 16-bit copy gets its own text's copy: one kept from before is another text's.
  void StoreText(const CParamIndex& index, std::string text);
  // A TSI's three numbers; its text stays as it was.
  void StoreTsiNumbers(const CParamIndex& index, const typeTSI& tsi);
  // A decimal text through the store's own conversion; a change marks the document modified
  // and clears the validated flag of the tab group.
  void EnterText(const CParamIndex& index, const std::string& text, int tabGroup);
  // A text's letters as the customisation's set keeps them: its text and its 16-bit copy.
  void StoreKeptLetters(const CParamIndex& index, character_set::KeptLetters kept);

  void Apply();

 private:
  CustomisationStore& m_store;
  std::vector<std::function<void()>> m_writes;
};

template <class T>
T* StoreWrites::Storage(const CParamIndex& index, std::initializer_list<int> types) {
  const int type = m_store.GetParameterType(index);
  for (int allowed : types)
    if (allowed == type) return static_cast<T*>(m_store[index]);
  throw CRulesError("CMainFrame::OnCommsReply: unsupported type", 0);
}
