#pragma once
// The stored value of a numeric element read as a number, whatever integer type the rule file
// keeps it in.

#include <cstdint>

#include "model/ParamData.h"

// A bit, byte, word, channel, short word (two's complement) or SSI as stored; a BINARY,
// NUMERIC or STRING text by its decimal prefix (0 when it has none). Throws CRulesError for an
// element of any other type, and as the store does for an absent one.
std::uint32_t StoredNumber(CParamData& store, const CParamIndex& index);
