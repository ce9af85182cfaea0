#pragma once
// The form of the menu, key, user-interface, alarm, audio, language and dialling rules: each is
// written over Level2RuleContext, whose readings accept any stored type, and enters the rule
// table through AsCrossRule.

#include <string>

#include "model/CrossRuleContext.h"
#include "model/Level2RuleContext.h"

// Appends its message(s) to `message` and returns false on a violation.
using UiRuleCheck = bool (*)(Level2RuleContext& context, const CParamIndex& index,
                             std::string& message);

// Runs a rule and hands its messages on. An element the rule reads but the store does not hold,
// or a value the store cannot convert, is a violation with the store's reason.
bool RunUiRule(CrossRuleContext& rules, const CParamIndex& index, UiRuleCheck check);

template <UiRuleCheck check>
bool AsCrossRule(CrossRuleContext& rules, const CParamIndex& index) {
  return RunUiRule(rules, index, check);
}

// The dialling-mode check of an identity's mode element (sub-index 2 equal to 2).
bool CheckDiallingMode(Level2RuleContext& context, const CParamIndex& index, std::string& message);
