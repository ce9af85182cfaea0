#pragma once
// Value type codes of parameters. The names are the words of the rule file and of the text
// customisation files. What CParamData::operator[] points at for each code:
//
//   TYPE_BIT                                      std::int32_t (0 or 1)
//   TYPE_BYTE                                     std::uint8_t
//   TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY     std::uint16_t
//   TYPE_SWORD                                    std::int16_t
//   TYPE_SSI                                      std::uint32_t
//   TYPE_BINARY, TYPE_NUMERIC, TYPE_STRING        std::string (Windows-1251 text)
//   TYPE_TSI, TYPE_12NC, TYPE_PACKDATE            typeTSI, type12NC, typePACKDATE
//   TYPE_920, TYPE_921                            RawBytes10
//   TYPE_EXTRA                                    ExtraBytes (the buffer knows its length)
//   TYPE_NONE, TYPE_NO_STORAGE                    no storage

#include <array>
#include <optional>
#include <string_view>
#include <vector>

constexpr int TYPE_BIT = 0;
constexpr int TYPE_BINARY = 1;
constexpr int TYPE_BYTE = 2;
constexpr int TYPE_WORD = 3;
constexpr int TYPE_NUMERIC = 4;
constexpr int TYPE_STRING = 5;
constexpr int TYPE_TETRACHAN = 6;
constexpr int TYPE_TSI = 7;
constexpr int TYPE_12NC = 8;
constexpr int TYPE_SSI = 10;
constexpr int TYPE_PACKDATE = 11;
constexpr int TYPE_EXTRA = 18;
constexpr int TYPE_920 = 19;
constexpr int TYPE_FREQUENCY = 20;
constexpr int TYPE_NONE = 21;
constexpr int TYPE_921 = 22;
// Accepted by a record but never produced by a name; holds no value.
constexpr int TYPE_NO_STORAGE = 23;
constexpr int TYPE_SWORD = 24;

using RawBytes10 = std::array<unsigned char, 10>;
using ExtraBytes = std::vector<unsigned char>;

// True for the codes a record can be created with (9 and 12 to 17 are not among them).
bool IsValidParamType(int type);

// Packed byte size of a value of the type, as the radio's parameter image holds it; 0 where the
// rule's size= decides, and for every code without a packed form.
int PackedTypeSize(int type);

// The code of a type word of the rule file; TYPE_EXTRA and unknown words give nothing.
std::optional<int> ParamTypeFromName(std::string_view name);
// The rule-file word of a type code ("TYPE_WORD"); empty for a code no word produces.
std::string_view ParamTypeName(int type);
