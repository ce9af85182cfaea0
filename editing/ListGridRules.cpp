/*
 * Answers a list grid's questions by handing the same index or channel on to the customisation
 * store. Nothing is cached, so an answer shows the store as it is at the call, and the store must
 * outlive this object.
 */
#include "editing/ListGridRules.h"

#include <cstdlib>

#include "model/CustomisationRows.h"
#include "model/CustomisationStore.h"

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

// A temporary CustomisationRows over the same store reads the number, so this too keeps nothing
// between calls.
long CStoreListGridRules::GetStoredNumber(const CParamIndex& index) {
  return CustomisationRows(m_store).GetStoredNumber(index);
}

std::string CStoreListGridRules::GetValueText(const CParamIndex& index) {
  return m_store.GetValueText(index);
}

std::string CStoreListGridRules::FrequencyText(std::uint16_t channel) {
  return m_store.FREQUECYtoStr(channel);
}
