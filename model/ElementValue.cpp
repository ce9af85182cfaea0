#include "model/ElementValue.h"

#include "model/ParamData.h"

namespace {

template <class T>
T& Storage(CParamData& store, const CParamIndex& index) {
  return *static_cast<T*>(store[index]);
}

}  // namespace

ElementValue IntegerElementValue(int type, std::uint32_t number) {
  switch (type) {
    case TYPE_BIT:
      return static_cast<std::int32_t>(number & 1);
    case TYPE_BYTE:
      return static_cast<std::uint8_t>(number);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return static_cast<std::uint16_t>(number);
    case TYPE_SWORD:
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
    case TYPE_SSI:
      return number;
    default:
      throw CRulesError("IntegerElementValue: not an integer type", 0);
  }
}

bool ValueFitsType(const ElementValue& value, int type) {
  switch (type) {
    case TYPE_BIT:
      return std::holds_alternative<std::int32_t>(value);
    case TYPE_BYTE:
      return std::holds_alternative<std::uint8_t>(value);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return std::holds_alternative<std::uint16_t>(value);
    case TYPE_SWORD:
      return std::holds_alternative<std::int16_t>(value);
    case TYPE_SSI:
      return std::holds_alternative<std::uint32_t>(value);
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      return std::holds_alternative<std::string>(value);
    case TYPE_TSI:
      return std::holds_alternative<typeTSI>(value);
    case TYPE_12NC:
      return std::holds_alternative<type12NC>(value);
    case TYPE_PACKDATE:
      return std::holds_alternative<typePACKDATE>(value);
    case TYPE_EXTRA:
      return std::holds_alternative<ExtraBytes>(value);
    default:
      return false;
  }
}

int UnsignedNumberBytes(int type) {
  switch (type) {
    case TYPE_BYTE:
      return 1;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return 2;
    case TYPE_SSI:
      return 3;
    default:
      return 0;
  }
}

bool TakesSavedNumber(int type, int savedType) {
  const int bytes = UnsignedNumberBytes(type), savedBytes = UnsignedNumberBytes(savedType);
  return bytes != 0 && savedBytes != 0 && savedBytes <= bytes;
}

std::optional<ElementValue> UnsignedNumberAs(const ElementValue& value, int type) {
  const int bytes = UnsignedNumberBytes(type);
  if (bytes == 0) return std::nullopt;
  std::uint32_t number = 0;
  if (const auto* byte = std::get_if<std::uint8_t>(&value))
    number = *byte;
  else if (const auto* word = std::get_if<std::uint16_t>(&value))
    number = *word;
  else if (const auto* ssi = std::get_if<std::uint32_t>(&value))
    number = *ssi;
  else
    return std::nullopt;
  if (number >> (8 * bytes) != 0) return std::nullopt;
  return IntegerElementValue(type, number);
}

ElementValue ReadElementValue(CParamData& store, const CParamIndex& index) {
  switch (store.GetParameterType(index)) {
    case TYPE_BIT:
      return Storage<std::int32_t>(store, index);
    case TYPE_BYTE:
      return Storage<std::uint8_t>(store, index);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return Storage<std::uint16_t>(store, index);
    case TYPE_SWORD:
      return Storage<std::int16_t>(store, index);
    case TYPE_SSI:
      return Storage<std::uint32_t>(store, index);
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      return Storage<std::string>(store, index);
    case TYPE_TSI:
      return Storage<typeTSI>(store, index);
    case TYPE_12NC:
      return Storage<type12NC>(store, index);
    case TYPE_PACKDATE:
      return Storage<typePACKDATE>(store, index);
    case TYPE_EXTRA:
      return Storage<ExtraBytes>(store, index);
    default:
      throw CRulesError("CParamData::SaveParameter: Invalid Parameter Type", 0);
  }
}

void WriteElementValue(CParamData& store, const CParamIndex& index, const ElementValue& value) {
  std::visit(
      [&](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        Storage<T>(store, index) = held;
      },
      value);
}
