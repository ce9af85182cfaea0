#pragma once
// The value of one stored element held apart from the store: the file readers decode a whole
// file into these before anything is stored, so that a file that fails half-way changes
// nothing. The alternative in use follows the element's type as CParamData stores it (see
// model/ParamTypes.h).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/CompositeTypes.h"
#include "model/ParamIndex.h"
#include "model/ParamTypes.h"

class CParamData;

using ElementValue =
    std::variant<std::int32_t, std::uint8_t, std::uint16_t, std::int16_t, std::uint32_t,
                 std::string, typeTSI, type12NC, typePACKDATE, ExtraBytes>;

// A value of `type` built from a number cut to the type's width (BIT: 0 or 1), for the integer
// types; throws CRulesError for any other type.
ElementValue IntegerElementValue(int type, std::uint32_t number);

// True when `value` holds the alternative in which an element of `type` is stored.
bool ValueFitsType(const ElementValue& value, int type);

// The bytes of an unsigned number type a rule may widen or retype (BYTE 1; WORD, TETRACHAN and
// FREQUENCY 2; SSI 3); 0 for any other type.
int UnsignedNumberBytes(int type);
// Whether a number saved as `savedType` reads into an element of `type`: both unsigned number
// types, the saved one no wider. A file saved before its rule widened or retyped a number opens.
bool TakesSavedNumber(int type, int savedType);
// An unsigned number held in another unsigned type taken into `type`; nothing when the value is
// not such a number or does not fit `type`.
std::optional<ElementValue> UnsignedNumberAs(const ElementValue& value, int type);

// The stored value of the element; throws CRulesError for an element without a value.
ElementValue ReadElementValue(CParamData& store, const CParamIndex& index);
// Stores `value` into the element, whose storage must hold the same alternative (a TYPE_EXTRA
// element takes the bytes whatever their count).
void WriteElementValue(CParamData& store, const CParamIndex& index, const ElementValue& value);
