#pragma once
// The level-2 stage of the store: full validation of a customisation, one step per call, so
// that the user interface can drive a pass one posted message at a time and stop at each
// violation. Each stored parameter is checked on its own (level 1) and then against the
// parameters it depends on (the cross-parameter rules, see CrossRuleTable.h). The stage also
// keeps the per-tab "validated" flags shown in the tab captions.

#include <array>
#include <string>

#include "model/Level1Rules.h"

class CLevel2Rules : public CLevel1Rules {
 public:
  // Actions of Validate.
  enum Action : int {
    ACTION_STOP = 0,
    ACTION_IGNORE = 1,
    ACTION_FIRST = 3,
    ACTION_STEP = 4,
    ACTION_START = 5,
  };
  // Results of Validate.
  enum Result : int {
    RESULT_VIOLATION = 0,
    RESULT_PASS_ENDED = 1,
    RESULT_STEP_DONE = 2,
    RESULT_STARTED = 3,
  };
  // States of a pass.
  enum State : int {
    STATE_BETWEEN_PARAMETERS = 0,
    STATE_AT_PARAMETER = 1,
    STATE_IDLE = 2,
  };
  static constexpr int kTabGroupCount = 13;

  CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile);

  // The cross-parameter rules of one stored parameter. *message holds the level-1 prefix on
  // entry; each violation appends its text.
  bool CheckParameter(const CParamIndex& parameter, std::string* message);

  // Tab groups 0 General ... 12 Dial.; 0 = not validated. The group is not range-checked.
  int GetTabGroupValidated(int group) const { return m_tabGroupValidated[group]; }
  void SetTabGroupValidated(int group, int value) { m_tabGroupValidated[group] = value; }
  // Helpers of the cross-parameter rules.
  // The radio's language variant (first character of 901.4) is "C", "K" or "T".
  bool IsWideLanguageVariant();
  // A visible parameter of 8310 to 8330 holds an Arabic character (0x0600 to 0x06FF) in its
  // 16-bit copy.
  bool HasArabicText();
  // The character set (byte of 8301) is 26 or 60: texts are checked in their 16-bit copies.
  bool IsUtf16CharacterSet();

 private:
  std::array<int, kTabGroupCount> m_tabGroupValidated{};
};
