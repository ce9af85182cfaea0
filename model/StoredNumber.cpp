/*
 * Reads the store's untyped pointer through the C++ type that matches the element's parameter
 * type, then widens or parses the value to 32 bits.
 */
#include "model/StoredNumber.h"

#include <string>

#include "platform/DecimalText.h"

std::uint32_t StoredNumber(CParamData& store, const CParamIndex& index) {
  void* value = store[index];
  switch (store.GetParameterType(index)) {
    case TYPE_BIT:
      return static_cast<std::uint32_t>(*static_cast<std::int32_t*>(value));
    case TYPE_BYTE:
      return *static_cast<std::uint8_t*>(value);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return *static_cast<std::uint16_t*>(value);
    case TYPE_SWORD:
      // The sign is extended on the way to 32 bits: a stored -1 comes back as 0xFFFFFFFF.
      return static_cast<std::uint32_t>(*static_cast<std::int16_t*>(value));
    case TYPE_SSI:
      return *static_cast<std::uint32_t*>(value);
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      return static_cast<std::uint32_t>(
          platform::ReadDecimalLong32(*static_cast<std::string*>(value)).value);
    default:
      throw CRulesError("StoredNumber: Parameter holds no number", 0);
  }
}
