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

// One Windows-1251 character as the same letter of the radio's ISO 8859-5. A character that
// ISO 8859-5 lacks keeps its code: such a letter is refused before it gets here
// (character_set::LetterTheRadioCannotShow).
std::uint8_t PcToRadioChar(std::uint8_t ch);
// One ISO 8859-5 character as the same letter of Windows-1251; the control codes 0x80 to 0x9F
// that Windows-1251 lacks keep their code.
std::uint8_t RadioToPcChar(std::uint8_t ch);

// For a Russian customisation and a Cyrillic parameter (character_set::IsCyrillicParameter):
// converts the text for the radio. Anything else stays unchanged.
void CyrillicToRadio(int number, std::string& text, bool russian);
// For a Russian customisation and a Cyrillic parameter: converts the radio's text back.
void CyrillicFromRadio(int number, std::string& text, bool russian);
// Converts `count` characters in place from the radio's code page when `number` is a Cyrillic
// parameter.
void ConvertCyrillicFromRadio(int number, char* characters, std::size_t count);

}  // namespace radio
