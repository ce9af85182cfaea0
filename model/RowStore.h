#pragma once
// The values of a customisation as the relations of its lists read and write them
// (model/Relations.h, model/ListRows.h). RowReader is what the table's tests of a row and the
// validation pass need; RowStore adds the writes of the row commands. The pages' store
// (CEditingStore) is a RowStore, so that every row command a page runs goes through it.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/ElementValue.h"
#include "model/ParamIndex.h"

class RowReader {
 public:
  virtual ~RowReader() = default;

  // The value as text in its type's form (program text).
  virtual std::string GetText(const CParamIndex& index) = 0;
  // The stored value as a number: a flag, byte or word whole, as stored, or the decimal number a
  // text begins with (0 when none).
  virtual long GetStoredNumber(const CParamIndex& index) {
    return std::strtol(GetText(index).c_str(), nullptr, 10);
  }
};

class RowStore : public RowReader {
 public:
  // One element's value as stored, held apart from the store so that it can be written to
  // another element of its parameter whole: a number with every bit, a text with the 16-bit copy
  // that was set for it (none while the copy is built from the text).
  struct StoredValue {
    ElementValue value;
    std::optional<std::vector<unsigned char>> wideCopy;
  };

  // Stores the text; true when the stored value changed. Throws CRulesError for a bad text.
  virtual bool SetText(const CParamIndex& index, const std::string& text) = 0;
  // Writes a number into the stored value whole, outside the level-1 check. True when the stored
  // value changed.
  virtual bool SetStoredNumber(const CParamIndex& index, long number) {
    return SetText(index, std::to_string(number));
  }
  virtual StoredValue GetStoredValue(const CParamIndex& index) = 0;
  // Writes a value GetStoredValue took, outside the level-1 check. Throws CRulesError.
  virtual void SetStoredValue(const CParamIndex& index, const StoredValue& stored) = 0;
  // The rule's default text.
  virtual std::string GetDefault(const CParamIndex& index) = 0;
  // Gives the element its rule default in the form the store keeps it; a default its rule refuses
  // throws CRulesError. True when the stored value changed.
  virtual bool SetDefault(const CParamIndex& index) = 0;
};

// A RowStore that passes every read and write on to another and notes whether a write changed a
// stored value, so that a row command's caller knows whether to mark the customisation changed.
class ChangeNotingRowStore : public RowStore {
 public:
  explicit ChangeNotingRowStore(RowStore& store) : m_store(store) {}

  bool Changed() const { return m_changed; }

  std::string GetText(const CParamIndex& index) override { return m_store.GetText(index); }
  long GetStoredNumber(const CParamIndex& index) override { return m_store.GetStoredNumber(index); }
  bool SetText(const CParamIndex& index, const std::string& text) override {
    return Note(m_store.SetText(index, text));
  }
  bool SetStoredNumber(const CParamIndex& index, long number) override {
    return Note(m_store.SetStoredNumber(index, number));
  }
  StoredValue GetStoredValue(const CParamIndex& index) override {
    return m_store.GetStoredValue(index);
  }
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override {
    const StoredValue before = m_store.GetStoredValue(index);
    const std::string text = m_store.GetText(index);
    m_store.SetStoredValue(index, stored);
    Note(m_store.GetText(index) != text || before.wideCopy != stored.wideCopy);
  }
  std::string GetDefault(const CParamIndex& index) override { return m_store.GetDefault(index); }
  bool SetDefault(const CParamIndex& index) override { return Note(m_store.SetDefault(index)); }

 private:
  bool Note(bool changed) {
    m_changed = m_changed || changed;
    return changed;
  }

  RowStore& m_store;
  bool m_changed = false;
};
