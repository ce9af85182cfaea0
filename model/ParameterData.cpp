#include "model/ParameterData.h"

CParamData::CParameterData::CParameterData(const CParamIndex& index, int type, int extraLength)
    : index(index), type(type) {
  if (!IsValidParamType(type))
    throw CRulesError("CParamData::CParameterData::CParameterData: Invalid Parameter Type", 0);
  if (index.IsTemplate()) return;

  switch (type) {
    case TYPE_BIT:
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
