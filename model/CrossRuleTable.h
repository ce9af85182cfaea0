#pragma once
// The cross-parameter rules, chosen by parameter number alone. Each family of rules (system,
// talk groups, scan lists, ...) lists its rules in a table of its own (CrossRuleFamilies.h);
// this table gathers the families and finds the rule of a number. A rule that names
// sub-indices checks them itself.

#include <span>

#include "model/CrossRuleContext.h"
#include "model/ParamIndex.h"

// Checks one stored element against the rest of the customisation: true when it passes, else
// the context's message holds the reason.
using CrossRuleCheck = bool (*)(CrossRuleContext& context, const CParamIndex& parameter);

// The rule of the parameter numbers firstNumber to lastNumber.
struct CrossRule {
  int firstNumber;
  int lastNumber;
  CrossRuleCheck check;
};

// The rule of a parameter number; nullptr when the number has none. Two rules that claim one
// number are a programming error and throw std::logic_error on first use.
CrossRuleCheck FindCrossRule(int number);
