#include "app/core/RadioIdentity.h"

#include <array>
#include <utility>

std::string RadioModelName(const std::string& productType) {
  if (productType.empty()) return "???";
  const char first = productType[0];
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
    if (third >= '9') return "NXE7800";
    if (third < '5') return "NXA5000";
    return "NXA6000";
  }
  return "???";
}

std::optional<double> BandBaseFrequency(const std::string& bandText, int alignBandIndex) {
  static const std::array<std::pair<const char*, double>, 13> kBases = {{
      {"TG", 400.0},
      {"TK", 366.5},
      {"TL", 368.5},
      {"TN", 375.0},
      {"TT", 375.0},
      {"TR", 350.0},
      {"TS", 365.0},
      {"TZ", 405.0},
      {"U0", 440.0},
      {"UC", 495.0},
      {"W2", 495.0},
      {"WB", 495.0},
      {"UD", 450.0},
  }};
  if (bandText.size() < 2) return std::nullopt;
  const std::string code = bandText.substr(0, 2);
  if (code == "XB") return alignBandIndex == 0 ? 801.0 : 846.0;
  for (const auto& [band, base] : kBases)
    if (code == band) return base;
  return std::nullopt;
}

std::optional<std::string> TerminalDisabledText(bool subscriberDisabled, bool equipmentDisabled,
                                                int accessLevel) {
  if (!subscriberDisabled && !equipmentDisabled) return std::nullopt;
  std::string text = "                  THIS TERMINAL IS DISABLED                  \n\n";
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
