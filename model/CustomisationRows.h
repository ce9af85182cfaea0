#pragma once
// A customisation store as the row commands of its lists read and write it (model/ListRows.h):
// each value whole as stored, with the 16-bit copy of a text, its number and its rule default.
// The pages' adapter of the store answers the same questions through it.

#include "model/RowStore.h"

class CustomisationStore;

class CustomisationRows : public RowStore {
 public:
  explicit CustomisationRows(CustomisationStore& store) : m_store(store) {}

  std::string GetText(const CParamIndex& index) override;
  // A flag, byte, word or channel whole; the decimal number at the start of a BINARY or NUMERIC
  // text; 0 for any other type.
  long GetStoredNumber(const CParamIndex& index) override;
  bool SetText(const CParamIndex& index, const std::string& text) override;
  bool SetStoredNumber(const CParamIndex& index, long number) override;
  StoredValue GetStoredValue(const CParamIndex& index) override;
  // The value goes into the element's own storage, so it must be of the element's type.
  void SetStoredValue(const CParamIndex& index, const StoredValue& stored) override;
  std::string GetDefault(const CParamIndex& index) override;
  bool SetDefault(const CParamIndex& index) override;

 private:
  CustomisationStore& m_store;
};
