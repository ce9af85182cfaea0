#pragma once
// The three composite parameter values. Each is built from its text form and throws CRulesError
// (with the codes of the number conversions it uses) for a text it cannot read.

#include <cstdint>
#include <string>

// A TETRA subscriber identity: country code, network code and short subscriber identity.
// Read from "MCC:MNC:SSI" or "MCC MNC SSI"; "UNUSED" gives the all-ones identity.
struct typeTSI {
  typeTSI() = default;
  explicit typeTSI(const std::string& text);

  std::string text;  // the text the value was built from
  std::uint16_t mcc = 0;
  std::uint16_t mnc = 0;
  std::uint32_t ssi = 0;
};

// A twelve-digit number in three groups of 4, 3 and 5 digits, written with blanks between.
// "TBD" gives zeros.
struct type12NC {
  type12NC() = default;
  explicit type12NC(const std::string& text);

  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint32_t third = 0;
};

// A production date: week 1 to 53 and year 0 to 99, written "week year". "TBD" gives 0, 0.
struct typePACKDATE {
  typePACKDATE() = default;
  explicit typePACKDATE(const std::string& text);

  std::uint8_t week = 0;
  std::uint8_t year = 0;
};
