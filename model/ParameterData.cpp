/*
 * Creates an element with the variant alternative its type code calls for, then hands out an
 * untyped pointer to that alternative or flattens the element into bytes for comparison. The
 * constructor's choice binds the rest: whoever casts the pointer has to go by the same type code.
 */
#include "model/ParameterData.h"

namespace {

template <class Number>
void AppendNumber(std::string& bytes, Number number) {
  // The bytes are in the machine's own order, which suits comparison within one run but not
  // storage or exchange.
  bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

}  // namespace

CParamData::CParameterData::CParameterData(const CParamIndex& index, int type, int extraLength)
    : index(index), type(type) {
  // Tested before the template return, so a template with a bad code such as 9 throws too.
  if (!IsValidParamType(type))
    throw CRulesError("CParamData::CParameterData::CParameterData: Invalid Parameter Type", 0);
  // The value stays std::monostate, so Storage() gives nullptr.
  if (index.IsTemplate()) return;

  switch (type) {
    case TYPE_BIT:
      // The literal's exact type picks the variant alternative; a plain int of another width would
      // select a different one.
      value = std::int32_t{0};
      break;
    case TYPE_BYTE:
      value = std::uint8_t{0};
      break;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      value = std::uint16_t{0};
      break;
    case TYPE_SWORD:
      value = std::int16_t{0};
      break;
    case TYPE_PACKDATE:
      value = typePACKDATE{};
      break;
    case TYPE_SSI:
      value = std::uint32_t{0};
      break;
    case TYPE_920:
    case TYPE_921:
      value = RawBytes10{};
      break;
    case TYPE_BINARY:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      value = std::string{};
      break;
    case TYPE_TSI:
      value = typeTSI{};
      break;
    case TYPE_12NC:
      value = type12NC{};
      break;
    case TYPE_EXTRA:
      // A negative length counts as 0: 4 gives four bytes of 0xFF, -1 an empty buffer.
      value = ExtraBytes(extraLength > 0 ? extraLength : 0, 0xFF);
      break;
    default:
      break;  // TYPE_NONE and TYPE_NO_STORAGE hold nothing
  }
}

void* CParamData::CParameterData::Storage() {
  return std::visit(
      [](auto& stored) -> void* {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, std::monostate>)
          return nullptr;
        else
          return &stored;
      },
      value);
}

std::string CParamData::CParameterData::State() const {
  std::string bytes;
  AppendNumber(bytes, type);
  // Visible is bit 0, enabled bit 1, the copy's presence bit 2: a visible, disabled element with a
  // copy gives 1 + 4 = 5.
  AppendNumber(bytes, static_cast<std::uint8_t>(visible | enabled << 1 | unicodePresent << 2));
  // A copy built from the text on request is the text's and the character set's, not the
  // element's own.
  if (unicodePresent) {
    // The length marks where the copy ends and the value begins; without it two different states
    // could give the same bytes.
    AppendNumber(bytes, unicodeBytes.size());
    bytes.append(unicodeBytes.begin(), unicodeBytes.end());
  }
  // The value comes last, so that a text or a byte block needs no length.
  std::visit(
      [&bytes](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, std::monostate>) {
        } else if constexpr (std::is_arithmetic_v<Stored>) {
          AppendNumber(bytes, stored);
        } else if constexpr (std::is_same_v<Stored, typeTSI>) {
          // The fields go in one by one, so that padding in the struct can't make equal values
          // look different.
          AppendNumber(bytes, stored.mcc);
          AppendNumber(bytes, stored.mnc);
          AppendNumber(bytes, stored.ssi);
        } else if constexpr (std::is_same_v<Stored, type12NC>) {
          AppendNumber(bytes, stored.first);
          AppendNumber(bytes, stored.second);
          AppendNumber(bytes, stored.third);
        } else if constexpr (std::is_same_v<Stored, typePACKDATE>) {
          AppendNumber(bytes, stored.week);
          AppendNumber(bytes, stored.year);
        } else {
          bytes.append(stored.begin(), stored.end());  // a text or a block of bytes
        }
      },
      value);
  return bytes;
}
