#pragma once
// What a list grid asks of the customisation beyond the page's store: the rule's width, unit
// and byte and word limits, the stored value as a number, the value as the pages show it and
// frequency texts. The customisation store answers through CStoreListGridRules.

#include <cstdint>
#include <string>

#include "model/ParamIndex.h"

class CustomisationStore;

class CListGridRules {
 public:
  virtual ~CListGridRules() = default;

  virtual int GetWidth(const CParamIndex& index) = 0;
  virtual std::string GetUnit(const CParamIndex& index) = 0;
  virtual std::uint8_t GetMinByte(const CParamIndex& index) = 0;
  virtual std::uint8_t GetMaxByte(const CParamIndex& index) = 0;
  virtual std::uint16_t GetMinWord(const CParamIndex& index) = 0;
  virtual std::uint16_t GetMaxWord(const CParamIndex& index) = 0;
  // The stored flag, byte, word or frequency channel, or the decimal number at the start of a
  // BINARY or NUMERIC text.
  virtual long GetStoredNumber(const CParamIndex& index) = 0;
  // The value as the pages show it (program text).
  virtual std::string GetValueText(const CParamIndex& index) = 0;
  virtual std::string FrequencyText(std::uint16_t channel) = 0;
};

class CStoreListGridRules : public CListGridRules {
 public:
  explicit CStoreListGridRules(CustomisationStore& store) : m_store(store) {}

  int GetWidth(const CParamIndex& index) override;
  std::string GetUnit(const CParamIndex& index) override;
  std::uint8_t GetMinByte(const CParamIndex& index) override;
  std::uint8_t GetMaxByte(const CParamIndex& index) override;
  std::uint16_t GetMinWord(const CParamIndex& index) override;
  std::uint16_t GetMaxWord(const CParamIndex& index) override;
  long GetStoredNumber(const CParamIndex& index) override;
  std::string GetValueText(const CParamIndex& index) override;
  std::string FrequencyText(std::uint16_t channel) override;

 private:
  CustomisationStore& m_store;
};
