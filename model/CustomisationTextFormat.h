#pragma once
// What the writer and the reader of the text customisation files share: the type words of the
// parameter lines and the check of a BINARY value's digits. Only the two halves of the text
// format include it.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/ParamTypes.h"
#include "model/RulesError.h"

namespace text_format {

using Units = std::u16string;

// The type words of parameter lines, their type codes and the largest number each number
// field of the type takes.
struct TextType {
  std::string_view word;
  int type;
  std::uint32_t fieldMax;
};

inline constexpr TextType kTextTypes[] = {
    {"STRING", TYPE_STRING, 0},
    {"NUMERIC", TYPE_NUMERIC, 0},
    {"BIT", TYPE_BIT, 0},
    {"BINARY", TYPE_BINARY, 0},
    {"BYTE", TYPE_BYTE, 0xFF},
    {"WORD", TYPE_WORD, 0xFFFF},
    {"SWORD", TYPE_SWORD, 0xFFFF},
    {"PACKDATE", TYPE_PACKDATE, 0xFF},
    {"TETRACHAN", TYPE_TETRACHAN, 0xFFFF},
    {"SSI", TYPE_SSI, 0xFFFFFFFF},
    {"TSI", TYPE_TSI, 0},
    {"FREQUENCY", TYPE_FREQUENCY, 0xFFFF},
    {"12NC", TYPE_12NC, 0},
    {"TYPE_EXTRA", TYPE_EXTRA, 0xFF},
};

inline const TextType* TextTypeOf(int type) {
  for (const TextType& entry : kTextTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

inline const TextType* TextTypeOf(std::string_view word) {
  for (const TextType& entry : kTextTypes)
    if (entry.word == word) return &entry;
  return nullptr;
}

template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

inline Units Widen(std::string_view text) {
  Units units;
  units.reserve(text.size());
  for (char c : text) units.push_back(static_cast<unsigned char>(c));
  return units;
}

// A BINARY value's digits: decimal digits in base 10, hexadecimal digits in any base.
inline void CheckBinaryText(const std::string& text, int base) {
  if (base == 10 && text.find_first_not_of("0123456789") != std::string::npos)
    throw CRulesError("Bad Decimal String", 0);
  if (text.find_first_not_of("abcdefABCDEF0123456789") != std::string::npos)
    throw CRulesError("Bad Hex String", 0);
}

}  // namespace text_format
