#pragma once
// Stores as readable values and lists of elements, for tests that compare two stores element by
// element.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/ElementValue.h"
#include "model/ParamData.h"
#include "model/ParamIterator.h"

// A value as readable text.
inline std::string Describe(const ElementValue& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>)
          return "\"" + held + "\"";
        else if constexpr (std::is_same_v<T, typeTSI>)
          return "TSI " + std::to_string(held.mcc) + ":" + std::to_string(held.mnc) + ":" +
                 std::to_string(held.ssi);
        else if constexpr (std::is_same_v<T, type12NC>)
          return "12NC " + std::to_string(held.first) + " " + std::to_string(held.second) + " " +
                 std::to_string(held.third);
        else if constexpr (std::is_same_v<T, typePACKDATE>)
          return "DATE " + std::to_string(held.week) + " " + std::to_string(held.year);
        else if constexpr (std::is_same_v<T, ExtraBytes>)
          return "EXTRA " + std::string(held.begin(), held.end());
        else
          return std::to_string(held);
      },
      value);
}

// Every stored element, in ascending key order.
inline std::vector<CParamIndex> StoredElements(const CParamData& store) {
  std::vector<CParamIndex> indices;
  try {
    for (CParamIndex index = store.FirstParameterOfWalk();; index = store.NextParameterAfter(index))
      indices.push_back(index);
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  std::sort(indices.begin(), indices.end(),
            [](const CParamIndex& a, const CParamIndex& b) { return a.GetKey() < b.GetKey(); });
  return indices;
}

// The value of every element a file carries (the walk of the file writers), by key.
inline std::map<std::uint32_t, std::string> Snapshot(CParamData& store) {
  std::map<std::uint32_t, std::string> values;
  CParamIterator iterator(&store);
  CParamIndex index;
  for (iterator.First(index); index.GetIndex() != 0xFFFF; iterator.Next(index))
    values.emplace(index.GetKey(), Describe(ReadElementValue(store, index)));
  return values;
}

// The 16-bit copy of a text up to its first zero unit.
inline std::u16string WideCopy(CParamData& store, const CParamIndex& index) {
  const unsigned char* data = nullptr;
  int length = 0;
  store.GetUnicode(index, data, length);
  std::u16string units;
  for (int i = 0; i + 1 < length && (data[i] != 0 || data[i + 1] != 0); i += 2)
    units.push_back(static_cast<char16_t>(data[i] << 8 | data[i + 1]));
  return units;
}

// The 16-bit copy of every text that keeps one, by key: its units in hexadecimal.
inline std::map<std::uint32_t, std::string> WideCopies(CParamData& store) {
  std::map<std::uint32_t, std::string> copies;
  for (const CParamIndex& index : StoredElements(store)) {
    if (!CParamData::IsUnicodeTextParameter(index) || store.GetParameterType(index) != TYPE_STRING)
      continue;
    std::string copy;
    for (char16_t unit : WideCopy(store, index)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(unit));
      copy += hex;
    }
    copies.emplace(index.GetKey(), copy);
  }
  return copies;
}
