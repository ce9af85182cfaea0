#pragma once
// The radio's hardware code: a text of 15 characters whose parts fill the elements of parameter
// 901 (901.1 the product type, 901.2 the frequency band, 901.3 to 901.8 the rest), and what
// applying a radio's code to a customisation changes.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct HardwareCodePart {
  int subIndex;  // the element 901.subIndex that holds the part
  std::size_t first;
  std::size_t length;
};

constexpr std::array<HardwareCodePart, 8> kHardwareCodeParts = {{
    {1, 0, 3},
    {2, 3, 2},
    {3, 5, 1},
    {4, 6, 2},
    {5, 8, 1},
    {6, 9, 1},
    {7, 10, 1},
    {8, 11, 4},
}};

// The characters of the part that the code holds; shorter or empty for a shorter code.
std::string PartOfCode(const std::string& code, const HardwareCodePart& part);
std::string ProductTypeOfCode(const std::string& code);
std::string BandOfCode(const std::string& code);

// What applying a radio's code to the customisation in use changes, with the boxes that tell
// the user, in the order they are shown.
struct HardwareCodeChange {
  std::vector<std::string> messages;
  bool bandChanged = false;  // the rules of the new band are read and their defaults written
  bool typeChanged = false;  // parameters the new product type does not have are reset
};

// `settingsType` and `settingsBand` are the type and band in use; `customisationBand` the text
// of the customisation's 901.2; `bandKnown` whether the rule file defines the code's band.
HardwareCodeChange AssessHardwareCodeChange(const std::string& code,
                                            const std::string& settingsType,
                                            const std::string& settingsBand,
                                            const std::string& customisationBand, bool bandKnown);

// The code with one part replaced by `text`; a code too short to reach the part is first
// filled with "0"s up to it.
std::string WithPartReplaced(std::string code, const HardwareCodePart& part,
                             const std::string& text);
