#include "model/Level2Rules.h"

#include <algorithm>

#include "model/RulesError.h"

// The pass, by state:
//   idle:                start -> cursor at the first parameter, ignore marks cleared, at a
//                        parameter (3); stop -> idle (3).
//   at a parameter:      step -> check it: violation (0) stays; pass or ignored -> between (2);
//                        ignore -> mark it, between (2); first -> cursor back to the first (2);
//                        stop -> idle (2).
//   between parameters:  step -> cursor to the next parameter, at a parameter (2), or at the
//                        end idle with the fully-validated flag set (1); stop -> idle (2).
// The cursor is the parameter itself, not a shared walk position, so that edits, saves and
// searches between steps cannot move the pass or end it early. A customisation that replaced
// the one the pass started on (a file opened, a new one, a read from the radio) is checked from
// its first parameter: what the pass had seen belongs to the old one.
// The pass ends only over the customisation as it stands: once the walk is through, every check
// that read a value changed since (edited behind the pass while it waited, or corrected by a
// later rule) is made again, as the walk's own steps, until no change has overtaken any.
int CLevel2Rules::Validate(int action, CParamIndex* failed, std::string* message) {
  if (ContinuesOverReplacedContents(action)) return StartPass();
  switch (m_state) {
    case STATE_IDLE:
      if (action == ACTION_START) return StartPass();
      if (action == ACTION_STOP) return RESULT_STARTED;
      break;
    case STATE_AT_PARAMETER:
      switch (action) {
        case ACTION_STEP:
          return StepAtParameter(failed, message);
        case ACTION_IGNORE:
          SetIgnore(m_cursor);
          m_state = STATE_BETWEEN_PARAMETERS;
          return RESULT_STEP_DONE;
        case ACTION_FIRST:
          BeginWalk();
          return RESULT_STEP_DONE;
        case ACTION_STOP:
          m_state = STATE_IDLE;
          return RESULT_STEP_DONE;
        default:
          break;
      }
      break;
    case STATE_BETWEEN_PARAMETERS:
      if (action == ACTION_STEP) return StepToNextParameter();
      if (action == ACTION_STOP) {
        m_state = STATE_IDLE;
        return RESULT_STEP_DONE;
      }
      break;
    default:
      throw std::string("CLevel2Rules::Validate: Unknown state");
  }
  throw std::string("CLevel2Rules::Validate: Invalid action for this state");
}

int CLevel2Rules::StartPass() {
  BeginWalk();
  ClearAllIgnores();
  m_passContents = ContentsGeneration();
  m_state = STATE_AT_PARAMETER;
  return RESULT_STARTED;
}

bool CLevel2Rules::ContinuesOverReplacedContents(int action) const {
  if (m_passContents == ContentsGeneration()) return false;
  switch (m_state) {
    case STATE_AT_PARAMETER:
      return action == ACTION_STEP || action == ACTION_IGNORE || action == ACTION_FIRST;
    case STATE_BETWEEN_PARAMETERS:
      return action == ACTION_STEP;
    default:
      return false;
  }
}

int CLevel2Rules::StepAtParameter(CParamIndex* failed, std::string* message) {
  if (!IsIgnored(m_cursor) && !CheckCursorParameter(message)) {
    *failed = m_cursor;
    return RESULT_VIOLATION;
  }
  m_state = STATE_BETWEEN_PARAMETERS;
  return RESULT_STEP_DONE;
}

void CLevel2Rules::BeginWalk() {
  m_cursor = FirstParameterOfWalk();
  m_walkEnded = false;
  m_overtaken.clear();
  m_inputs.Clear();
}

int CLevel2Rules::StepToNextParameter() {
  if (m_walkEnded) return StepToOvertakenCheck();
  try {
    m_cursor = NextParameterAfter(m_cursor);
  } catch (const CRulesError& error) {
    // The normal end; any other failure of the walk ends the pass too, but it did not see
    // every parameter and cannot count as complete.
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) return EndPass(false);
    m_walkEnded = true;
    return StepToOvertakenCheck();
  }
  m_state = STATE_AT_PARAMETER;
  return RESULT_STEP_DONE;
}

// Edits made while a check made again waits at its violation are found when the checks already
// taken are done.
int CLevel2Rules::StepToOvertakenCheck() {
  if (m_overtaken.empty()) {
    m_overtaken = m_inputs.TakeOvertakenChecks(*this);
    std::reverse(m_overtaken.begin(), m_overtaken.end());
  }
  if (m_overtaken.empty()) return EndPass(true);
  m_cursor = m_overtaken.back();
  m_overtaken.pop_back();
  m_state = STATE_AT_PARAMETER;
  return RESULT_STEP_DONE;
}

int CLevel2Rules::EndPass(bool complete) {
  m_inputs.Clear();
  m_state = STATE_IDLE;
  m_fullyValidated = complete && !IsAnyIgnored() ? 1 : 0;
  return RESULT_PASS_ENDED;
}

bool CLevel2Rules::CheckCursorParameter(std::string* message) {
  m_lookups.clear();
  NoteLookups(&m_lookups);
  bool passed = false;
  try {
    passed = CheckCursorParameterRules(message);
  } catch (...) {
    NoteLookups(nullptr);
    throw;
  }
  NoteLookups(nullptr);
  if (passed) m_inputs.NoteCheck(*this, m_cursor, m_lookups);
  return passed;
}

bool CLevel2Rules::CheckCursorParameterRules(std::string* message) {
  try {
    // Every message of the pass begins with the prefix of its parameter, also that of a value
    // level 1 takes without a word (a disabled one).
    message->clear();
    if (!ValidateParameter(m_cursor, *message)) return false;
    if (message->empty()) *message = ParamMessagePrefix(m_cursor);
    return CheckParameter(m_cursor, message);
  } catch (const CRulesError& error) {
    // A value that cannot be read, a parameter without a rule, a reference to an element the
    // store does not hold: all come from a damaged customisation and are this parameter's
    // violation, so the user is taken to it instead of the pass breaking off.
    *message = ParamMessagePrefix(m_cursor) + error.GetMessage();
    return false;
  }
}
