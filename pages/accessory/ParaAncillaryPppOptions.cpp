// The PPP Options page: a restart timer of 1 or 2 seconds is stored as 31, the async control
// character map is typed in hexadecimal and stored without leading zeros, and the Van Jacobson
// slots list offers 0 (disabled) and 3 to 16.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryPages.h"

namespace {

const CParamIndex kRestartTimer = page::P(5500);
const CParamIndex kAccm = page::P(5530);
constexpr std::size_t kAccmDigits = 8;

bool IsDecimal(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsHexadecimal(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The ACCM's digits without leading zeros, lowercase ("0" when there are none); nullopt when
// the text holds anything but hexadecimal digits after its leading blanks.
std::optional<std::string> AccmDigits(const std::string& typed) {
  std::string digits = typed.substr(std::min(typed.find_first_not_of(" \t"), typed.size()));
  if (!IsHexadecimal(digits)) return std::nullopt;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  std::transform(digits.begin(), digits.end(), digits.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return digits.empty() ? "0" : digits;
}

}  // namespace

CParaAncillaryPppOptions::CParaAncillaryPppOptions(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {
                {"PPP Options",
                 {Edit(1673, "Restart Timer (sec)", kRestartTimer).Limit(2),
                  Edit(1674, "Max Configure", P(5505)).Limit(2),
                  Edit(1675, "Max Terminate", P(5510)).Limit(2),
                  Edit(1666, "Max Failure", P(5515)).Limit(2),
                  Edit(1667, "Link Inactivity Timeout (sec)", P(5520)).Limit(3),
                  Edit(1677, "LCP Default ACCM", kAccm).Limit(8),
                  RuleCombo(1729, "LCP Address && Control Field Compression", P(5535)),
                  RuleCombo(1015, "LCP Protocol Field Compression", P(5540)),
                  RuleCombo(1016, "Authentication Method", P(5550)),
                  Edit(1683, "CHAP Challenge Name", P(5555)).Limit(32),
                  RuleComboMapped(1017, "IPCP Number of VJ Slots", P(5560),
                                  {"0", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                                   "14", "15", "16"})}},
            });
}

// Anything but a whole number goes to the rule's check as typed.
std::string CParaAncillaryPppOptions::CommittedText(const CParamIndex& index,
                                                    const std::string& typed) {
  if (index == kRestartTimer && !typed.empty() && typed.size() <= 2 && IsDecimal(typed) &&
      (std::stoi(typed) == 1 || std::stoi(typed) == 2))
    return "31";
  if (index == kAccm) {
    const std::optional<std::string> digits = AccmDigits(typed);
    if (!digits) return typed;
    // The number stored keeps its stored form, so a page that is only looked at writes nothing.
    const std::string stored = Store().GetText(kAccm);
    return AccmDigits(stored) == digits ? stored : *digits;
  }
  return typed;
}

std::string CParaAncillaryPppOptions::ShownText(const CParamIndex& index,
                                                const std::string& stored) {
  if (index == kAccm && stored.size() < kAccmDigits)
    return std::string(kAccmDigits - stored.size(), '0') + stored;
  return stored;
}
