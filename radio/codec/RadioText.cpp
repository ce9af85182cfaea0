#include "radio/codec/RadioText.h"

#include "model/CharacterSet.h"
#include "platform/CodePage.h"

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

// One character from one code page to the same letter of the other; a letter the other lacks
// keeps its code.
std::uint8_t SameLetter(std::uint8_t ch, platform::CodePage from, platform::CodePage to) {
  return platform::UnicodeToByte(platform::ByteToUnicode(ch, from), to).value_or(ch);
}

}  // namespace

bool FromRadioIndex(std::uint16_t& number) { return MapNumber(kFromRadio, number); }

bool ToRadioIndex(std::uint16_t& number) { return MapNumber(kToRadio, number); }

std::uint8_t PcToRadioChar(std::uint8_t ch) {
  return SameLetter(ch, platform::CodePage::Windows1251, platform::CodePage::Iso8859_5);
}

std::uint8_t RadioToPcChar(std::uint8_t ch) {
  return SameLetter(ch, platform::CodePage::Iso8859_5, platform::CodePage::Windows1251);
}

void CyrillicToRadio(int number, std::string& text, bool russian) {
  if (!russian || !character_set::IsCyrillicParameter(number)) return;
  for (char& ch : text) ch = static_cast<char>(PcToRadioChar(static_cast<std::uint8_t>(ch)));
}

void CyrillicFromRadio(int number, std::string& text, bool russian) {
  if (russian) ConvertCyrillicFromRadio(number, text.data(), text.size());
}

void ConvertCyrillicFromRadio(int number, char* characters, std::size_t count) {
  if (!character_set::IsCyrillicParameter(number)) return;
  for (std::size_t i = 0; i < count; ++i)
    characters[i] = static_cast<char>(RadioToPcChar(static_cast<std::uint8_t>(characters[i])));
}

}  // namespace radio
