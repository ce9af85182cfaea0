#include "model/Level1Rules.h"

// Interim: the single-value checks against the rule are being written on their own branch and
// replace this file when merged. Until then a stored value passes with the message prefix.
bool CLevel1Rules::ValidateParameter(const CParamIndex& parameter, std::string& message) {
  message = "Param " + std::to_string(parameter.GetIndex());
  if (parameter.GetSubIndex1() != CParamIndex::kAbsent)
    message += "[" + std::to_string(parameter.GetSubIndex1()) + "]";
  if (parameter.GetSubIndex2() != CParamIndex::kAbsent)
    message += "[" + std::to_string(parameter.GetSubIndex2()) + "]";
  message += ": ";
  return true;
}
