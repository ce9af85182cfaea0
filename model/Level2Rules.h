#pragma once
// The level-2 stage of the store: full validation of a customisation, one step per call, so
// that the user interface can drive a pass one posted message at a time and stop at each
// violation. Each stored parameter is checked on its own (level 1) and then against the
// parameters it depends on (the cross-parameter rules, see CrossRuleTable.h). A pass ends over
// the customisation as it stands: the checks that values changed behind it overtook are made
// again before it ends (model/PassInputs.h). The stage also keeps the per-tab "validated" flags
// shown in the tab captions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Level1Rules.h"
#include "model/PassInputs.h"
#include "model/TabIndex.h"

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
  CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile,
               BandList bandList = BandList::Publish);

  // One step of a pass (see the state table in Level2RulesPass.cpp). On a violation *failed gets
  // the parameter and *message the reason. An action the state does not allow throws the plain
  // text (std::string) "CLevel2Rules::Validate: Invalid action for this state". A pass whose
  // customisation was replaced since it started begins again on the new one at its next step,
  // ignore or first, which then returns RESULT_STARTED.
  int Validate(int action, CParamIndex* failed, std::string* message);
  // The single-value check of the rule layer stays callable beside the pass.
  using CLevel1Rules::Validate;

  // The cross-parameter rules of one stored parameter. *message holds the level-1 prefix on
  // entry; each violation appends its text.
  bool CheckParameter(const CParamIndex& parameter, std::string* message);

  // The validated flag of each tab group (0 General ... 12 Dial.): 0 until the group has been
  // validated since its last change, when its tab caption shows "*". A group outside 0 to 12
  // throws CRulesError.
  int GetTabGroupValidated(int group) const;
  void SetTabGroupValidated(int group, int value);
  // Set at the end of every complete pass: 1 when nothing was ignored during it.
  int IsFullyValidated() const { return m_fullyValidated; }

  // The parameter the pass stands at, and its state (for the validation commands and tests).
  const CParamIndex& GetValidationCursor() const { return m_cursor; }
  int GetValidationState() const { return m_state; }

  // Helpers of the cross-parameter rules.
  // The radio's language variant (first character of 901.4) is "C", "K" or "T".
  bool IsWideLanguageVariant();
  // A visible parameter of 8310 to 8330 holds an Arabic character (0x0600 to 0x06FF) in its
  // 16-bit copy.
  bool HasArabicText();
  // The character set (byte of 8301) is 26 or 60: texts are checked in their 16-bit copies.
  bool IsUtf16CharacterSet();

 private:
  // Cursor at the first parameter, ignore marks cleared, on the customisation the store holds.
  int StartPass();
  // The pass would go on over a customisation that replaced the one it started on.
  bool ContinuesOverReplacedContents(int action) const;
  int StepAtParameter(CParamIndex* failed, std::string* message);
  int StepToNextParameter();
  // Once the walk has seen every parameter: the next check that a change since overtook.
  int StepToOvertakenCheck();
  // Ends the pass; it counts as fully validated when it saw every parameter and ignored none.
  int EndPass(bool complete);
  // Runs level 1 and level 2 on the cursor's parameter; a check that passes is noted with what
  // it read.
  bool CheckCursorParameter(std::string* message);
  bool CheckCursorParameterRules(std::string* message);
  // Back at the first parameter, with nothing seen.
  void BeginWalk();

  std::array<int, kTabCount> m_tabGroupValidated{};
  int m_fullyValidated = 0;
  CParamIndex m_cursor;
  int m_state = STATE_IDLE;
  // The store's contents generation when the pass started.
  std::uint64_t m_passContents = 0;
  // The walk has passed its last parameter; the pass now checks again what changes overtook.
  bool m_walkEnded = false;
  std::vector<CParamIndex> m_overtaken;
  PassInputs m_inputs;
  std::vector<std::uint32_t> m_lookups;
};
