#pragma once
// Stores as readable values, for tests that compare two stores element by element.

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "model/ElementValue.h"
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

// The value of every element a file carries (the walk of the file writers), by key.
inline std::map<std::uint32_t, std::string> Snapshot(CParamData& store) {
  std::map<std::uint32_t, std::string> values;
  CParamIterator iterator(&store);
  CParamIndex index;
  for (iterator.First(index); index.GetIndex() != 0xFFFF; iterator.Next(index))
    values.emplace(index.GetKey(), Describe(ReadElementValue(store, index)));
  return values;
}
