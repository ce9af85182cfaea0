#pragma once
// What the program requires of the rule file it is installed with: a rule for every rule index
// of the rule file it was built and tested with (its pages, its files and the radio exchange
// address those parameters), band blocks left out. The build lists them from the installation
// data (tools/requiredrules), so the list follows the rule file and is kept by no hand.

#include <vector>

#include "model/Level1Rules.h"
#include "model/ParamIndex.h"

// The rule indices of the rule file the program was built with, outside its band blocks.
const std::vector<CParamIndex>& RequiredRuleIndices();

// Throws CRulesError naming the indices of `required` for which `rules` has no rule (a rule
// whose index is that index, or "?" where it differs).
void CheckRequiredRules(const CLevel1Rules& rules,
                        const std::vector<CParamIndex>& required = RequiredRuleIndices());
