#pragma once
// The limits that the customisation file readers enforce. Every writer keeps to them and every
// load refuses a value beyond them, so that whatever the program loads it can save again, and a
// file it saves always loads.

#include <cstddef>

class CParamIndex;

// The largest image a .cst record holds, and the largest TYPE_EXTRA value of any binary record.
constexpr std::size_t kMaxExtraImageBytes = 8000;
// The most bytes a TYPE_EXTRA value may have in a text file.
constexpr std::size_t kMaxTextExtraBytes = 254;
// The longest text of a STRING, NUMERIC or BINARY element.
constexpr std::size_t kMaxValueTextLength = 8000;
// The longest hardware code; a radio's has 15 characters.
constexpr std::size_t kMaxHardwareCodeLength = 255;
// The most 16-bit units of a .csu line before its CR LF.
constexpr std::size_t kMaxUnicodeLineUnits = 1022;

// Each throws CRulesError (code 0) naming the parameter, or the hardware code, when a file
// cannot hold a text of `length` characters.
void CheckValueTextLength(const CParamIndex& index, std::size_t length);
void CheckHardwareCodeLength(std::size_t length);
