#pragma once
// Writes into a customisation store that are first checked and collected, then applied
// together: a radio reply is checked to its end before anything of it reaches the store, so a
// reply that turns out to be bad leaves the store as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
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
  // The 8-bit text of a 16-bit text the radio gave, whose copy StoreUnicode keeps.
  void StoreTextOfCopy(const CParamIndex& index, std::string text) {
    Store<std::string>(index, {TYPE_BINARY, TYPE_NUMERIC, TYPE_STRING}, std::move(text));
  }
  // A TSI's three numbers; its text stays as it was.
  void StoreTsiNumbers(const CParamIndex& index, const typeTSI& tsi);
  // A decimal text through the store's own conversion; a change marks the document modified
  // and clears the validated flag of the tab group.
  void EnterText(const CParamIndex& index, const std::string& text, int tabGroup);
  void StoreUnicode(const CParamIndex& index, std::vector<std::uint8_t> bytes);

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
