/*
 * Runs a check over a wrapped context and turns a thrown CRulesError into a failed rule.
 */
#include "model/UiCrossRule.h"

#include "model/RulesError.h"

bool RunUiRule(CrossRuleContext& rules, const CParamIndex& index, UiRuleCheck check) {
  Level2RuleContext context(rules);
  std::string message;
  bool passed = false;
  try {
    passed = check(context, index, message);
  } catch (const CRulesError& error) {
    // Added after any text the check had already written.
    message += error.GetMessage();
  }
  rules.Append(message);
  return passed;
}
