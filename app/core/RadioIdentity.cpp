/*
 * Derives a model name from the first and third characters of a product type, and a warning text
 * from two disabled flags and an access level. The two functions keep no state and don't call each
 * other.
 */
#include "app/core/RadioIdentity.h"

std::string RadioModelName(const std::string& productType) {
  if (productType.empty()) return "???";
  const char first = productType[0];
  // A type of one or two characters gets '\0' here: "A" then ends as NXA5000, because '\0' is
  // below '5', and "B" takes the default NXB6000.
  const char third = productType.size() > 2 ? productType[2] : '\0';
  if (first == 'B') {
    switch (third) {
      case '8':
        return "NXB6000G";
      case '7':
        return "NXD6000";
      case 'C':
        return "NXB7000";
      case 'D':
        return "NXD7000";
      case '1':
        return "NXB5000";
      default:
        return "NXB6000";
    }
  }
  if (first == 'A') {
    // Checked in this order: the letters E to H lie above '9' but have models of their own.
    switch (third) {
      case 'E':
        return "NXF7300";
      case 'F':
        return "NXF7300W";
      case 'G':
        return "NXE7500W";
      case 'H':
        return "NXE7800W";
      case 'A':
        return "NXE7500";
      default:
        break;
    }
    // What remains is split by character order: "AK3" gives NXA5000, "AK5" to "AK8" give NXA6000,
    // and "AK9" or an unlisted letter such as the B of "AKB" gives NXE7800.
    if (third >= '9') return "NXE7800";
    if (third < '5') return "NXA5000";
    return "NXA6000";
  }
  return "???";
}

std::optional<std::string> TerminalDisabledText(bool subscriberDisabled, bool equipmentDisabled,
                                                int accessLevel) {
  if (!subscriberDisabled && !equipmentDisabled) return std::nullopt;
  std::string text = "                  THIS TERMINAL IS DISABLED                  \n\n";
  // At least one flag is set past the return above, so the final else can only mean equipment
  // alone.
  if (subscriberDisabled && equipmentDisabled)
    text += " Disabled on TEI and ITSI (Subscriber and Equipment Disabled)\n\n";
  else if (subscriberDisabled)
    text += " Disabled on ITSI (Subscriber Disabled)\n\n";
  else
    text += " Disabled on TEI (Equipment Disabled)\n\n";
  text += accessLevel >= 2 ? " Radio needs to be re-customised.\n\n"
                           : " Please return to a Service Centre for re-customisation.\n\n";
  return text;
}
