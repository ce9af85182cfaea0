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

// Whether `type` holds a plain number: BIT, BYTE, WORD, SWORD, TETRACHAN, FREQUENCY or SSI.
bool IsNumberType(int type);
// Whether a number saved as `savedType` may be read into an element of `type`: both number
// types. A file saved before its rule changed a number's type opens; SavedNumberAs decides
// value by value.
bool TakesSavedNumber(int type, int savedType);
// A number held in any number type's alternative, taken into `type` when the type holds it
// (BIT 0 or 1, BYTE 0 to 255, WORD, TETRACHAN and FREQUENCY 0 to 65535, SWORD -32768 to 32767,
// SSI 0 to 16777215). Otherwise CRulesError: naming the number and the type, or "Parameter Type
// Disagreement" when the value is no number.
ElementValue TakeSavedNumber(const ElementValue& value, int type);

// The stored value of the element; throws CRulesError for an element without a value.
ElementValue ReadElementValue(CParamData& store, const CParamIndex& index);
// Stores `value` into the element, whose storage must hold the same alternative (a TYPE_EXTRA
// element takes the bytes whatever their count).
void WriteElementValue(CParamData& store, const CParamIndex& index, const ElementValue& value);
