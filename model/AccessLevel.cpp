/*
 * Decides whether a parameter is visible or enabled: the level is checked first, then its own
 * refusals apply, and what remains is left to CParamData. A level can therefore only take rights
 * away, never grant what the base refuses.
 */
#include "model/AccessLevel.h"

#include <string>

namespace {

constexpr int kQuickAccess = 0;
constexpr int kDealer = 1;

bool IsFactoryNumberExcept996(const CParamIndex& index) {
  return index >= CParamIndex(900) && index <= CParamIndex(999) &&
         !index.Matches(CParamIndex(996, -1, -1));
}

void CheckLevel(int level, const char* operation) {
  // The cast turns a negative level into a very large number, so one comparison refuses both -1
  // and 4.
  if (static_cast<unsigned>(level) > 3)
    throw std::string("CAccessLevel::") + operation + ": Unknown access level";
}

}  // namespace

CAccessLevel::CAccessLevel(int first, int second, int accessLevel)
    : CParamData(first, second), m_accessLevel(accessLevel) {}

bool CAccessLevel::IsParameterVisible(const CParamIndex& index) {
  CheckLevel(m_accessLevel, "IsParameterVisible");
  if (m_accessLevel == kQuickAccess) return false;
  if (m_accessLevel == kDealer && ((index >= CParamIndex(8200) && index <= CParamIndex(8220)) ||
                                   IsFactoryNumberExcept996(index)))
    return false;
  return CParamData::IsParameterVisible(index);
}

bool CAccessLevel::IsParameterEnabled(const CParamIndex& index) {
  CheckLevel(m_accessLevel, "IsParameterEnabled");
  if (m_accessLevel == kQuickAccess) return false;
  if (m_accessLevel == kDealer &&
      (index.Matches(CParamIndex(8200, -1, -1)) || IsFactoryNumberExcept996(index)))
    return false;
  return CParamData::IsParameterEnabled(index);
}
