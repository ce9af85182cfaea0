#include "editing/ListGridRules.h"

#include <cstdlib>

#include "model/CustomisationStore.h"
#include "model/ParamTypes.h"

int CStoreListGridRules::GetWidth(const CParamIndex& index) { return m_store.GetWidth(index); }
std::string CStoreListGridRules::GetUnit(const CParamIndex& index) {
  return m_store.GetUnit(index);
}
std::uint8_t CStoreListGridRules::GetMinByte(const CParamIndex& index) {
  return m_store.GetMinByte(index);
}
std::uint8_t CStoreListGridRules::GetMaxByte(const CParamIndex& index) {
  return m_store.GetMaxByte(index);
}
std::uint16_t CStoreListGridRules::GetMinWord(const CParamIndex& index) {
  return m_store.GetMinWord(index);
}
std::uint16_t CStoreListGridRules::GetMaxWord(const CParamIndex& index) {
  return m_store.GetMaxWord(index);
}

long CStoreListGridRules::GetStoredNumber(const CParamIndex& index) {
  void* value = m_store[index];
  switch (m_store.GetParameterType(index)) {
    case TYPE_BIT:
      return *static_cast<std::int32_t*>(value);
    case TYPE_BYTE:
      return *static_cast<std::uint8_t*>(value);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return *static_cast<std::uint16_t*>(value);
    case TYPE_BINARY:
    case TYPE_NUMERIC:
      return std::strtol(static_cast<std::string*>(value)->c_str(), nullptr, 10);
    default:
      return 0;
  }
}

std::string CStoreListGridRules::GetValueText(const CParamIndex& index) {
  return m_store.GetValueText(index);
}

std::string CStoreListGridRules::FrequencyText(std::uint16_t channel) {
  return m_store.FREQUECYtoStr(channel);
}
