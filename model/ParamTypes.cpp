/*
 * Answers questions about type codes from one constant table that pairs each code with its
 * rule-file word and packed size. The lookups by code share a linear search that gives nullptr for
 * an unknown code, which their callers turn into false, 0 or an empty name. The lookup by word
 * walks the same table the other way.
 */
#include "model/ParamTypes.h"

namespace {

struct TypeInfo {
  int code;
  std::string_view name;  // empty when no rule-file word produces the code
  int packedSize;
};

constexpr TypeInfo kTypes[] = {
    {TYPE_BIT, "TYPE_BIT", 1},
    {TYPE_BINARY, "TYPE_BINARY", 0},
    {TYPE_BYTE, "TYPE_BYTE", 1},
    {TYPE_WORD, "TYPE_WORD", 2},
    {TYPE_NUMERIC, "TYPE_NUMERIC", 0},
    {TYPE_STRING, "TYPE_STRING", 0},
    {TYPE_TETRACHAN, "TYPE_TETRACHAN", 2},
    {TYPE_TSI, "TYPE_TSI", 6},
    {TYPE_12NC, "TYPE_12NC", 12},
    {TYPE_SSI, "TYPE_SSI", 3},
    {TYPE_PACKDATE, "TYPE_PACKDATE", 2},
    {TYPE_EXTRA, "", 0},
    {TYPE_920, "TYPE_920", 10},
    {TYPE_FREQUENCY, "TYPE_FREQUENCY", 2},
    {TYPE_NONE, "TYPE_NONE", 0},
    {TYPE_921, "TYPE_921", 10},
    {TYPE_NO_STORAGE, "", 0},
    {TYPE_SWORD, "TYPE_SWORD", 2},
};

const TypeInfo* Find(int type) {
  for (const auto& info : kTypes)
    if (info.code == type) return &info;
  return nullptr;
}

}  // namespace

bool IsValidParamType(int type) { return Find(type) != nullptr; }

int PackedTypeSize(int type) {
  const TypeInfo* info = Find(type);
  return info ? info->packedSize : 0;
}

std::optional<int> ParamTypeFromName(std::string_view name) {
  // Two rows have an empty name, so without this test an empty word would match TYPE_EXTRA, the
  // first of them.
  if (name.empty()) return std::nullopt;
  for (const auto& info : kTypes)
    if (info.name == name) return info.code;
  return std::nullopt;
}

std::string_view ParamTypeName(int type) {
  const TypeInfo* info = Find(type);
  return info ? info->name : std::string_view();
}
