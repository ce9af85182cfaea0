/*
 * Cuts a radio's hardware code into its parts, replaces single parts, and works out what changes
 * when a connected radio's code is applied. AssessHardwareCodeChange compares the code with the
 * settings in use and returns flags and message texts; it changes nothing itself, so acting on the
 * flags is left to the caller.
 */
#include "model/HardwareCode.h"

namespace {

constexpr char kMobileLetter = 'B';

// The character at `position`, or '\0' when the text is shorter.
char CharacterAt(const std::string& text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

// Character 2 of a product type is a digit; below 5 marks a product with fewer talk groups.
bool HasFullTalkGroups(const std::string& type) { return CharacterAt(type, 2) >= '5'; }
// The length test matters because CharacterAt gives '\0' for a short text, which is below '5'. A
// text of under three characters therefore counts as neither full nor fewer.
bool HasFewerTalkGroups(const std::string& type) { return type.size() > 2 && type[2] < '5'; }

std::string FewerTalkGroupsText() {
  return "WARNING  The Connected radio has less talkgroups than the programmers previous radio "
         "type.\n"
         "Only the number of talk groups supported by the connected radio will be uploaded "
         "or downloaded to/from the programmer. ";
}

// The programmer's family is not looked up but taken as the opposite of the code's, so call this
// only when the first letters differ.
std::string RadioFamilyText(const std::string& code) {
  const bool mobile = CharacterAt(code, 0) == kMobileLetter;
  return std::string("The programmer is currently set for a ") +
         (mobile ? "Portable radio. " : "Mobile radio. ") + "The connected radio is a " +
         (mobile ? "Mobile. " : "Portable. ") +
         "The hardware code will be updated with that from the radio.\n\n";
}

std::string BandChangeText(const std::string& customisationBand, const std::string& band) {
  return "The programmer is currently set for frequency band " + customisationBand +
         ". The connected radio is for frequency band " + band +
         ".  The programmer will be automatically re-configured for frequency band " + band +
         " and all frequency related parameters within the programmer will be set "
         "to the defaults values for band " +
         band + ".\n\n";
}

}  // namespace

// The test on the start keeps substr from throwing; substr itself clips a part that runs past the
// end.
std::string PartOfCode(const std::string& code, const HardwareCodePart& part) {
  return part.first < code.size() ? code.substr(part.first, part.length) : std::string();
}

// This and BandOfCode rely on the table order: entry 0 is the type, entry 1 the band.
std::string ProductTypeOfCode(const std::string& code) {
  return PartOfCode(code, kHardwareCodeParts[0]);
}

std::string BandOfCode(const std::string& code) { return PartOfCode(code, kHardwareCodeParts[1]); }

// The talk-group warning is a message of its own and comes first; the other texts are gathered
// into one. The band is compared with settingsBand, while customisationBand is only quoted in the
// text.
HardwareCodeChange AssessHardwareCodeChange(const std::string& code,
                                            const std::string& settingsType,
                                            const std::string& settingsBand,
                                            const std::string& customisationBand, bool bandKnown) {
  HardwareCodeChange change;
  if (HasFullTalkGroups(settingsType) && HasFewerTalkGroups(code))
    change.messages.push_back(FewerTalkGroupsText());

  std::string message;
  if (CharacterAt(settingsType, 0) != CharacterAt(code, 0)) message += RadioFamilyText(code);

  const std::string band = BandOfCode(code);
  if (band != settingsBand) {
    if (bandKnown) {
      message += BandChangeText(customisationBand, band);
      change.bandChanged = true;
    } else {
      message =
          "THE RADIO CONTAINS AN UNKNOWN FREQUENCY BAND " + band + " DEFAULTS CAN NOT BE SET.\n\n";
    }
  }
  if (settingsType != ProductTypeOfCode(code)) {
    message +=
        "Customisation data not applicable to this product type reset to default values. "
        "\n\n";
    change.typeChanged = true;
  }
  // Empty when family, band and type all match, so the closing warning never stands alone.
  if (!message.empty()) {
    message +=
        "WARNING : If you save the customisation data it will be saved "
        "with the above changes.";
    change.messages.push_back(message);
  }
  return change;
}

std::string WithPartReplaced(std::string code, const HardwareCodePart& part,
                             const std::string& text) {
  // replace throws when the start lies beyond the end. With "ABC" and the part at 5, the code
  // grows to "ABC00", and the text "7" then gives "ABC007". A text of another length than the part
  // would shift the parts behind it.
  if (code.size() < part.first) code.resize(part.first, '0');
  return code.replace(part.first, part.length, text);
}
