#pragma once
// The readable values of the printed customisation: each parameter's value as the report shows
// it (choice names, masked PINs, units, decoded identities) rather than the stored number.

#include <string>

#include "model/ParamIndex.h"

class CustomisationStore;

// What a value line shows when its value text cannot be formed.
inline constexpr const char* kPrintErrorText = "******ERROR******";

// The readable value of the element at `index`. Throws CRulesError when the store cannot give
// it (an absent element, no rule, a value that is not the number the table reads).
std::string GetPrintValueText(CustomisationStore& store, const CParamIndex& index);

// GetPrintValueText, or kPrintErrorText when it fails for any reason.
std::string PrintValueTextOrError(CustomisationStore& store, const CParamIndex& index);
// The same as the letters the report prints: a text that keeps letters beyond the code page of
// the customisation's texts (character_set::FormOf) prints them, as the window shows them.
std::u16string PrintValueLetters(CustomisationStore& store, const CParamIndex& index);

// The n-th choice text (from 0) of the rule that governs `ruleIndex`: "" past the end of the
// texts or past an empty one; a negative n gives the first. A rule without choice texts gives
// its true text for n != 0, else its false text.
std::string GetChoiceText(CustomisationStore& store, const CParamIndex& ruleIndex, int n);
