#pragma once
// What the codec needs of the radio's number mapping: radios with the replacement numbering
// hold some parameters under other numbers (their texts travel as 16-bit characters). The
// session layer supplies the mapping; the codec only calls it. How a text's letters travel is
// decided by the customisation the text belongs to, never by the mapping.
#include <cstdint>

class CustomisationStore;

class RadioTextMapping {
 public:
  virtual ~RadioTextMapping() = default;
  // Radio number to document number in place; true for a mapped number (16-bit texts).
  virtual bool FromRadioIndex(std::uint16_t& number) const = 0;
  // Document number to radio number in place; true for a mapped number.
  virtual bool ToRadioIndex(std::uint16_t& number) const = 0;
  // The pass over the texts `store` received at the end of an upload, in that customisation's
  // character set; false when it failed (it has then told the user and aborted the operation).
  virtual bool ConvertWideStrings(CustomisationStore& store) const = 0;
};
