#pragma once
// The validation pass's reading of the table of relations (model/Relations.h): every list has
// its shape, and every reference names a row in use of the rows the radio takes.

#include <string>

#include "model/CrossRuleContext.h"
#include "model/ParamIndex.h"
#include "model/RowStore.h"

class Level2RuleContext;

namespace relations {

// Why the pass refuses `parameter` as the table of relations has it: its list's shape broken at
// its row, or the row it names not in use; empty when neither.
std::string Fault(RowReader& store, const CParamIndex& parameter);
// The shape of the list whose row `parameter` is, and the row it names when it is a reference
// the pass checks: true when they hold, else the reason is appended to the context's message.
bool CheckElement(CrossRuleContext& context, const CParamIndex& parameter);
// For a rule that decides itself when a reference matters (a card a key opens): true when the
// reference `element` names nothing or a row in use, else its message is appended.
bool CheckNamedRow(Level2RuleContext& context, const CParamIndex& element, std::string& message);

}  // namespace relations
