/*
 * Moves element values between the parameter store and a variant, and converts saved numbers from
 * one number type to another. The type code decides which alternative a value has when it is read
 * or built, while a write goes by the alternative the value already holds. A conversion widens the
 * number to 64 bits, tests it against the target's range and only then builds the new alternative.
 */
#include "model/ElementValue.h"

#include <type_traits>
#include <utility>

#include "model/ParamData.h"

namespace {

template <class T>
T& Storage(CParamData& store, const CParamIndex& index) {
  // The cast is unchecked, so T must be exactly the type in which the store keeps this element; a
  // wrong T would read or overwrite memory as another type.
  return *static_cast<T*>(store[index]);
}

// The number a number type's alternative holds; nothing for any other value.
std::optional<std::int64_t> HeldNumber(const ElementValue& value) {
  return std::visit(
      [](const auto& held) -> std::optional<std::int64_t> {
        using T = std::decay_t<decltype(held)>;
        // The test must be made at compile time, since the cast below would not compile for the
        // text and composite alternatives.
        if constexpr (std::is_integral_v<T>)
          return static_cast<std::int64_t>(held);
        else
          return std::nullopt;
      },
      value);
}

// The numbers an element of a number type holds; SSI is the 24-bit identity of the radio.
std::pair<std::int64_t, std::int64_t> NumberRange(int type) {
  // The default stands for WORD, TETRACHAN and FREQUENCY, so callers rule out types that are not
  // numbers first.
  switch (type) {
    case TYPE_BIT:
      return {0, 1};
    case TYPE_BYTE:
      return {0, 0xFF};
    case TYPE_SWORD:
      return {-0x8000, 0x7FFF};
    case TYPE_SSI:
      return {0, 0xFFFFFF};
    default:
      return {0, 0xFFFF};
  }
}

// The number `value` holds taken into `type`; nothing when it holds no number or `type` cannot
// hold it.
std::optional<ElementValue> SavedNumberAs(const ElementValue& value, int type) {
  const std::optional<std::int64_t> number = HeldNumber(value);
  if (!number || !IsNumberType(type)) return std::nullopt;
  const auto [low, high] = NumberRange(type);
  // Comparing as 64-bit signed numbers keeps -1 apart from 4294967295, which would look alike in
  // 32 bits.
  if (*number < low || *number > high) return std::nullopt;
  // A negative SWORD survives the unsigned cast: -2 becomes 0xFFFFFFFE, is cut to 0xFFFE and turns
  // back into -2.
  return IntegerElementValue(type, static_cast<std::uint32_t>(*number));
}

}  // namespace

ElementValue IntegerElementValue(int type, std::uint32_t number) {
  switch (type) {
    case TYPE_BIT:
      // Only the lowest bit counts, so 3 gives 1 and 2 gives 0; a caller that must refuse such
      // numbers checks the range beforehand, as SavedNumberAs does.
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
      // All 32 bits are kept here; the 24-bit limit of an SSI is applied by NumberRange.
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

bool IsNumberType(int type) {
  switch (type) {
    case TYPE_BIT:
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
    case TYPE_SSI:
      return true;
    default:
      return false;
  }
}

bool TakesSavedNumber(int type, int savedType) {
  return IsNumberType(type) && IsNumberType(savedType);
}

ElementValue TakeSavedNumber(const ElementValue& value, int type) {
  if (std::optional<ElementValue> taken = SavedNumberAs(value, type)) return std::move(*taken);
  // The number is looked up again just to choose the message: text or a composite is a type
  // disagreement, while 300 for a BYTE is reported as a number that does not fit.
  const std::optional<std::int64_t> number = HeldNumber(value);
  if (!number) throw CRulesError("CParamData::LoadParameter: Parameter Type Disagreement", 0);
  throw CRulesError("CParamData::LoadParameter: the number " + std::to_string(*number) +
                        " that the file holds does not fit the parameter's type, " +
                        std::string(ParamTypeName(type)),
                    0);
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
        // T comes from the value and not from the element's type, and nothing here compares the
        // two. A caller unsure of the match can ask ValueFitsType before writing.
        Storage<T>(store, index) = held;
      },
      value);
}
