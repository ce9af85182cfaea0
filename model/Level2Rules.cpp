#include "model/Level2Rules.h"

#include "model/RulesError.h"

namespace {

std::size_t CheckedTabGroup(int group) {
  if (group < 0 || group >= 13) throw CRulesError("CLevel2Rules: Unknown tab group", 0);
  return static_cast<std::size_t>(group);
}

}  // namespace

CLevel2Rules::CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile)
    : CLevel1Rules(first, second, accessLevel, ruleFile) {}

int CLevel2Rules::GetTabGroupValidated(int group) const {
  return m_tabGroupValidated[CheckedTabGroup(group)];
}

void CLevel2Rules::SetTabGroupValidated(int group, int value) {
  m_tabGroupValidated[CheckedTabGroup(group)] = value;
}
