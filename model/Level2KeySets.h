#pragma once
// The sets of soft-key parameters that the menu and quick-group rules search for a function
// code. Each part is a parameter number with a range of sub-indices, or a plain parameter.

#include <cstdint>
#include <span>

#include "model/Level2RuleContext.h"

struct KeySetPart {
  int number;
  int firstSubIndex;  // CParamIndex::kAbsent for a plain parameter
  int lastSubIndex;
};

// 3400, 3410, 3420.0-5, 7040, 7050, 7060, 7065, 7140, 6805, 7310, 7320, 3440.0-11.
std::span<const KeySetPart> ShortcutKeySet();
// 3420.0-5, 3440.0-11, 3450-3453, 6805, 6815.0-19, 7040, 7050, 7060, 7065, 7140, 7181.0-9,
// 7310, 7320.
std::span<const KeySetPart> QuickGroupKeySet();

// True when a visible element of the set holds the function code.
bool AnyVisibleKeyHolds(Level2RuleContext& context, std::span<const KeySetPart> set,
                        std::int64_t functionCode);
