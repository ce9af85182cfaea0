// The IP Options page: an address is stored as eight lowercase hexadecimal digits, most
// significant octet first (0a000001 is 10.0.0.1), and typed in dotted decimal with the page's
// own checks and messages. A refused address locks the page like any refused value.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

constexpr int kHexDigits = 8;

bool IsAddress(const CParamIndex& index) {
  const int number = index.GetIndex();
  return number == 5600 || number == 5610 || number == 5615 || number == 5620 || number == 5625;
}

// One octet: a signed decimal number that is the whole part (leading blanks allowed), 0 to 255;
// 0 only when the part begins with '0'.
int ParseIpOctet(const std::string& part) {
  if (part.empty()) return -1;
  char* end = nullptr;
  const long value = std::strtol(part.c_str(), &end, 10);
  if (*end != '\0' || value < 0 || value > 255) return -1;
  if (value == 0 && part[0] != '0') return -1;
  return static_cast<int>(value);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The four parts of a dotted address: three dots, none first in what is left of the text;
// anything after the third dot, further dots included, is the fourth part.
std::string AddressFromDotted(const std::string& typed) {
  std::string rest = Trimmed(typed);
  std::array<std::string, 4> parts;
  for (int i = 0; i < 3; ++i) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0)
      throw CRulesError(i == 0 ? "No dots found" : "Not enough dots found", RULES_ERROR_GENERAL);
    parts[i] = rest.substr(0, dot);
    rest = rest.substr(dot + 1);
  }
  parts[3] = rest;
  unsigned long address = 0;
  for (int i = 0; i < 4; ++i) {
    const int octet = ParseIpOctet(parts[i]);
    if (octet < 0)
      throw CRulesError("IP address part " + std::to_string(i + 1) +
                            " Value out of range (Range: 0 to 255, Default 0)",
                        RULES_ERROR_GENERAL);
    address = address << 8 | static_cast<unsigned long>(octet);
  }
  char hex[kHexDigits + 1];
  std::snprintf(hex, sizeof hex, "%08lx", address);
  return hex;
}

}  // namespace

CParaAncillaryIpOptions::CParaAncillaryIpOptions(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab, {
                               {"IP Options",
                                {Edit(1687, "TE IPv4 Address", P(5600)).Limit(15),
                                 Edit(1691, "Primary DNS Server IPv4 Address", P(5610)).Limit(15),
                                 Edit(1695, "Secondary DNS Server IPv4 Address", P(5615)).Limit(15),
                                 Edit(1699, "Primary NBS Server IPv4 Address", P(5620)).Limit(15),
                                 Edit(1703, "Secondary NBS Server IPv4 Address", P(5625)).Limit(15),
                                 Edit(1708, "MS Maximum Transmission Unit", P(5640))}},
                           });
}

// A stored address of up to eight hexadecimal digits shows dotted; any other text shows as it
// stands, so that it can be seen and mended.
std::string CParaAncillaryIpOptions::ShownText(const CParamIndex& index,
                                               const std::string& stored) {
  if (!IsAddress(index) || stored.empty() || stored.size() > kHexDigits ||
      !std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return stored;
  const unsigned long address = std::strtoul(stored.c_str(), nullptr, 16);
  return std::to_string(address >> 24 & 0xff) + "." + std::to_string(address >> 16 & 0xff) + "." +
         std::to_string(address >> 8 & 0xff) + "." + std::to_string(address & 0xff);
}

// What the page shows of the stored address is committed as stored, so that leaving the page
// never rewrites (or refuses) an address the user did not touch.
std::string CParaAncillaryIpOptions::CommittedText(const CParamIndex& index,
                                                   const std::string& typed) {
  if (!IsAddress(index)) return typed;
  const std::string stored = Store().GetText(index);
  if (typed == ShownText(index, stored)) return stored;
  try {
    return AddressFromDotted(typed);
  } catch (const CRulesError& error) {
    throw CRulesError(ParamMessagePrefix(index) + error.GetMessage(), error.GetCode());
  }
}
