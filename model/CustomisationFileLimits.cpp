/*
 * Turns a text or hardware code that is too long into a CRulesError stating the actual and the
 * permitted length; a length equal to the limit passes, so 8000 characters of value text are
 * accepted and 8001 refused.
 */
#include "model/CustomisationFileLimits.h"

#include <string>

#include "model/ParamIndex.h"
#include "model/RulesError.h"

void CheckValueTextLength(const CParamIndex& index, std::size_t length) {
  if (length <= kMaxValueTextLength) return;
  throw CRulesError(ParamMessagePrefix(index) + "a text of " + std::to_string(length) +
                        " characters is longer than the " + std::to_string(kMaxValueTextLength) +
                        " a customisation file holds",
                    0);
}

void CheckHardwareCodeLength(std::size_t length) {
  if (length <= kMaxHardwareCodeLength) return;
  throw CRulesError("A hardware code of " + std::to_string(length) +
                        " characters is longer than the " + std::to_string(kMaxHardwareCodeLength) +
                        " a customisation file holds",
                    0);
}
