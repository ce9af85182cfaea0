#pragma once
// What the codec needs of the radio's number and text mapping: radios with the replacement
// numbering hold some parameters under other numbers (their texts travel as 16-bit
// characters), and a Russian customisation exchanges ISO 8859-5 texts. The session layer
// supplies the mapping; the codec only calls it.
#include <cstdint>
#include <string>

class CustomisationStore;

class RadioTextMapping {
 public:
  virtual ~RadioTextMapping() = default;
  // Radio number to document number in place; true for a mapped number (16-bit texts).
  virtual bool FromRadioIndex(std::uint16_t& number) const = 0;
  // Document number to radio number in place; true for a mapped number.
  virtual bool ToRadioIndex(std::uint16_t& number) const = 0;
  // PC text to the radio's 8-bit character set, letter for letter (the encoder has refused a
  // letter the radio cannot show).
  virtual void CyrillicToRadio(int number, std::string& text) const = 0;
  // The pass over the received texts at the end of an upload; false when it failed (it has
  // then told the user and aborted the operation).
  virtual bool ConvertWideStrings(CustomisationStore& store) const = 0;
};
