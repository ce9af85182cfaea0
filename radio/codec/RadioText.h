#pragma once
// Parameter numbers and 8-bit texts as the program keeps them and as radios hold them.
//
// Radios with the replacement numbering report some parameters under other numbers; the texts
// of those mapped parameters travel as 16-bit characters. A Russian customisation keeps its
// Cyrillic texts in Windows-1251 while the radio's 8-bit texts use ISO 8859-5.

#include <cstddef>
#include <cstdint>
#include <string>

namespace radio {

// Maps a radio's parameter number to the document's, in place. True for a mapped number (its
// texts travel as 16-bit characters); any number the mapping does not list stays unchanged.
bool FromRadioIndex(std::uint16_t& number);
// Maps a document number to the radio's, in place; true for a mapped number.
bool ToRadioIndex(std::uint16_t& number);

// The parameters whose texts hold Cyrillic characters in a Russian customisation.
bool IsCyrillicParameter(int number);

// One Windows-1251 character as the radio's ISO 8859-5; 0 for the characters that end the text
// there. Characters that ISO 8859-5 lacks keep their code; the em dash becomes the soft hyphen's
// place 0xAD, which the radio shows as a dash.
std::uint8_t PcToRadioChar(std::uint8_t ch);
// One ISO 8859-5 character as Windows-1251 (0xAD comes back as the em dash).
std::uint8_t RadioToPcChar(std::uint8_t ch);

// For a Russian customisation and a Cyrillic parameter: converts the text for the radio and
// cuts it at its first zero character. Anything else stays unchanged.
void CyrillicToRadio(int number, std::string& text, bool russian);
// For a Russian customisation and a Cyrillic parameter: converts the radio's text back.
void CyrillicFromRadio(int number, std::string& text, bool russian);
// Converts `count` characters in place from the radio's code page when `number` is a Cyrillic
// parameter.
void ConvertCyrillicFromRadio(int number, char* characters, std::size_t count);

}  // namespace radio
