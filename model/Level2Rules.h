#pragma once
// The level-2 (cross-parameter) validation stage of the store. It stands in the chain now; the
// level-2 validation engine fills it.

#include <array>
#include <string>

#include "model/Level1Rules.h"

class CLevel2Rules : public CLevel1Rules {
 public:
  CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile);

  // The validated flag of each tab group (0 General ... 12 Dial.): 0 until the group has been
  // validated since its last change, when its tab caption shows "*". A group outside 0 to 12
  // throws CRulesError.
  int GetTabGroupValidated(int group) const;
  void SetTabGroupValidated(int group, int value);

 private:
  std::array<int, 13> m_tabGroupValidated{};
};
