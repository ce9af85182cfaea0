#include "radio/codec/RadioText.h"

#include <algorithm>
#include <array>

namespace radio {

namespace {

// A run of numbers that maps by a fixed offset.
struct NumberRange {
  int first;
  int last;
  int offset;
};

// Radio number to document number. The ranges do not overlap.
constexpr NumberRange kFromRadio[] = {
    {8135, 8135, 8301 - 8135}, {3667, 3667, 0},    {3756, 3756, 0},    {8250, 8251, 0},
    {8303, 8303, 0},           {8305, 8305, 0},    {3801, 3801, -1},   {4000, 4009, -700},
    {4140, 4149, -840},        {4310, 4999, 4000}, {1122, 1122, -1},   {3101, 3101, -1},
    {3121, 3121, -1},          {3366, 3366, -1},   {3606, 3606, -1},   {3666, 3666, -1},
    {3721, 3721, -1},          {4200, 4200, 4000}, {4210, 4210, 4000}, {4220, 4220, 4000},
    {30, 30, 23 - 30},         {31, 31, 25 - 31},
};

// Document number to radio number. The talk-group texts 4140 to 4149 have no row: the image
// encoder forms them from the talk-group table's radio number.
constexpr NumberRange kToRadio[] = {
    {8301, 8301, 8135 - 8301}, {3667, 3667, 0},     {3756, 3756, 0},     {8250, 8251, 0},
    {8303, 8303, 0},           {8305, 8305, 0},     {3800, 3800, 1},     {3300, 3309, 700},
    {8310, 8999, -4000},       {1121, 1121, 1},     {3100, 3100, 1},     {3120, 3120, 1},
    {3365, 3365, 1},           {3605, 3605, 1},     {3665, 3665, 1},     {3720, 3720, 1},
    {8200, 8200, -4000},       {8210, 8210, -4000}, {8220, 8220, -4000}, {23, 23, 30 - 23},
    {25, 25, 31 - 25},
};

template <std::size_t N>
bool MapNumber(const NumberRange (&table)[N], std::uint16_t& number) {
  for (const NumberRange& range : table) {
    if (number >= range.first && number <= range.last) {
      number = static_cast<std::uint16_t>(number + range.offset);
      return true;
    }
  }
  return false;
}

// The texts a Russian customisation converts, and the parameters that replace them on newer
// radios (the keypad key texts 3667, the IMPA template names 3756 and the service record's texts
// 8200, 8210 and 8220), whose 16-bit texts carry the same letters: a replacement left out would
// go to the radio as the wrong letters and come back so.
constexpr NumberRange kCyrillicParameters[] = {
    {1120, 1121, 0}, {3100, 3100, 0}, {3120, 3120, 0}, {3133, 3133, 0}, {3300, 3309, 0},
    {3365, 3365, 0}, {3605, 3605, 0}, {3665, 3665, 0}, {3720, 3720, 0}, {3800, 3800, 0},
    {3820, 3820, 0}, {8250, 8251, 0}, {8303, 8303, 0}, {8305, 8305, 0}, {8310, 8995, 0},
    {3667, 3667, 0}, {3756, 3756, 0}, {8200, 8200, 0}, {8210, 8210, 0}, {8220, 8220, 0},
};

// Windows-1251 0x80 to 0xBF in ISO 8859-5; 0xC0 to 0xFF move down by 0x10.
constexpr std::array<std::uint8_t, 64> kPcToRadio = {
    0xA2, 0xA3, 0x00, 0xF3, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0xA9, 0x8B, 0xAA, 0xAC, 0xAB, 0xAF,
    0xF2, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0xAD, 0x00, 0x99, 0xF9, 0x9B, 0xFA, 0xFC, 0xFB, 0xFF,
    0xA0, 0xAE, 0xFE, 0xA8, 0xA4, 0xA5, 0xA6, 0xFD, 0xA1, 0x00, 0xA4, 0xAB, 0xAC, 0xAD, 0xAE, 0xA7,
    0xB0, 0xB1, 0xA6, 0xF6, 0xB4, 0xB5, 0xB6, 0xB7, 0xF1, 0xF0, 0xF4, 0xBB, 0xF8, 0xA5, 0xF5, 0xF7,
};

// ISO 8859-5 0xA0 to 0xAF and 0xF0 to 0xFF in Windows-1251; 0xB0 to 0xEF move up by 0x10.
constexpr std::array<std::uint8_t, 16> kRadioToPcLow = {
    0xA0, 0xA8, 0x80, 0x81, 0xAA, 0xBD, 0xB2, 0xAF, 0xA3, 0x8A, 0x8C, 0x8E, 0x8D, 0x97, 0xA1, 0x8F,
};
constexpr std::array<std::uint8_t, 16> kRadioToPcHigh = {
    0xB9, 0xB8, 0x90, 0x83, 0xBA, 0xBE, 0xB3, 0xBF, 0xBC, 0x9A, 0x9C, 0x9E, 0x9D, 0xA7, 0xA2, 0x9F,
};

}  // namespace

bool FromRadioIndex(std::uint16_t& number) { return MapNumber(kFromRadio, number); }

bool ToRadioIndex(std::uint16_t& number) { return MapNumber(kToRadio, number); }

bool IsCyrillicParameter(int number) {
  return std::any_of(
      std::begin(kCyrillicParameters), std::end(kCyrillicParameters),
      [number](const NumberRange& range) { return number >= range.first && number <= range.last; });
}

std::uint8_t PcToRadioChar(std::uint8_t ch) {
  if (ch < 0x80) return ch;
  if (ch < 0xC0) return kPcToRadio[ch - 0x80];
  return static_cast<std::uint8_t>(ch - 0x10);
}

std::uint8_t RadioToPcChar(std::uint8_t ch) {
  if (ch < 0xA0) return ch;
  if (ch < 0xB0) return kRadioToPcLow[ch - 0xA0];
  if (ch < 0xF0) return static_cast<std::uint8_t>(ch + 0x10);
  return kRadioToPcHigh[ch - 0xF0];
}

void CyrillicToRadio(int number, std::string& text, bool russian) {
  if (!russian || !IsCyrillicParameter(number)) return;
  for (char& ch : text) ch = static_cast<char>(PcToRadioChar(static_cast<std::uint8_t>(ch)));
  text.resize(std::min(text.size(), text.find('\0')));
}

void CyrillicFromRadio(int number, std::string& text, bool russian) {
  if (russian) ConvertCyrillicFromRadio(number, text.data(), text.size());
}

void ConvertCyrillicFromRadio(int number, char* characters, std::size_t count) {
  if (!IsCyrillicParameter(number)) return;
  for (std::size_t i = 0; i < count; ++i)
    characters[i] = static_cast<char>(RadioToPcChar(static_cast<std::uint8_t>(characters[i])));
}

}  // namespace radio
