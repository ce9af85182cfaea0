#pragma once
// One bit field of a number stored as decimal text, such as the country code in the upper bits
// of a network identity: what a control shows of it, and the stored number with a typed field
// put in.

#include <string>

struct PackedField {
  int shift = 0;      // of the field's lowest bit
  int bits = 0;       // 0: no field, the control shows the whole value
  int valueBits = 0;  // of the whole number

  bool IsField() const { return bits > 0; }
  unsigned long Max() const { return (1UL << bits) - 1; }
  // The field of a stored decimal text; 0 when the text holds no number.
  unsigned long Of(const std::string& stored) const;
  // The stored number with the field set to `typed`; bits of the stored number beyond the whole
  // (which no part shows) are dropped. A number the field cannot hold gives one above the largest
  // value of the whole, which its rule refuses; a text that is not a decimal number is handed on
  // as typed, so that the rule's check names the fault.
  std::string With(const std::string& stored, const std::string& typed) const;
  // The stored number with the field stepped by `delta`, kept within the field's range.
  std::string Stepped(const std::string& stored, long delta) const;
};
