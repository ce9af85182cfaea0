// Interim hardware code, legacy conversion and tab-group flags of the customisation store.

#include "model/CustomisationStore.h"

void CustomisationStore::SetHardwareCode(const std::string& code, bool) {
  m_interimHardwareCode = code;
}

std::string CustomisationStore::GetHardwareCode() const { return m_interimHardwareCode; }

void CustomisationStore::ConvertLegacyToReplacement(int) {}

void CustomisationStore::SetTabGroupValidated(int group, bool validated) {
  // The size is cast to int so that a negative group stays negative in the comparison; a group out
  // of range changes nothing.
  if (group >= 0 && group < static_cast<int>(m_interimTabGroupValidated.size()))
    m_interimTabGroupValidated[group] = validated;
}

bool CustomisationStore::IsTabGroupValidated(int group) const {
  // The range test runs first, so an unknown group reads as not validated without touching the
  // array.
  return group >= 0 && group < static_cast<int>(m_interimTabGroupValidated.size()) &&
         m_interimTabGroupValidated[group];
}
