#pragma once
// The access level of the logged-on user applied to the store: 0 Quick Access, 1 Dealer,
// 2 Service, 3 Engineering. Quick Access sees and edits nothing; Dealer loses the hardware and
// factory numbers 900 to 999 (all but the single 996) and the 8200 to 8220 texts.

#include "model/ParamData.h"

class CAccessLevel : public CParamData {
 public:
  CAccessLevel(int, int, int accessLevel);

  int GetAccessLevel() const { return m_accessLevel; }
  // The shell writes the new user's level here after each log-on.
  void SetAccessLevel(int accessLevel) { m_accessLevel = accessLevel; }

  // Both throw the plain text (std::string) "...: Unknown access level" for a level outside
  // 0 to 3: a configuration fault that the application's last-resort handler reports.
  bool IsParameterVisible(const CParamIndex& index) override;
  bool IsParameterEnabled(const CParamIndex& index) override;

 private:
  int m_accessLevel;
};
