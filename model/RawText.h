#pragma once
// Direct access to a stored value as text, past every rule and override of the store chain:
// the text of a text parameter as it is stored, without any conversion, change report or
// rebuilt 16-bit copy. Values of other types pass through the container's own conversion, so
// that an element is never read or written as a type it does not hold.

#include <string>

#include "model/ParamData.h"

// The stored text; a number in the container's plain decimal form.
std::string RawText(CParamData& store, const CParamIndex& index);
// Writes `text` as it stands into a text parameter; converts it for any other type (a text
// that type refuses throws CRulesError and leaves the value as it was).
void SetRawText(CParamData& store, const CParamIndex& index, const std::string& text);
