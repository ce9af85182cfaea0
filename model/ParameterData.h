#pragma once
// One stored parameter element of CParamData: its address, type, flags, 16-bit text copy and
// value storage. An element whose index holds "any" is a list template and has no storage.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/ParamData.h"

class CParamData::CParameterData {
 public:
  // Throws CRulesError for a type code that cannot be stored. `extraLength` is the byte length
  // of a TYPE_EXTRA buffer, which starts filled with 0xFF.
  CParameterData(const CParamIndex& index, int type, int extraLength = 0);

  // The value storage, or nullptr for a template or a type without storage.
  void* Storage();
  // What a reader of the element can see (its type, visible and enabled flags, the 16-bit copy
  // as set and the value) as bytes: two elements of the same state look the same.
  std::string State() const;

  CParamIndex index;
  int type;
  bool visible = true;
  bool enabled = true;
  bool ignore = false;
  bool ignoreForComms = false;

  // The 16-bit copy: big-endian UCS-2 bytes and the characters before the first zero one.
  bool unicodePresent = false;
  std::vector<unsigned char> unicodeBytes;
  int unicodeCharacters = 0;

  using Value = std::variant<std::monostate, std::int32_t, std::uint8_t, std::uint16_t,
                             std::int16_t, std::uint32_t, std::string, typeTSI, type12NC,
                             typePACKDATE, RawBytes10, ExtraBytes>;
  Value value;
};
