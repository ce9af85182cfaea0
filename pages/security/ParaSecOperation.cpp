#include <string>
#include <vector>

#include "model/TabIndex.h"
#include "pages/security/SecurityPages.h"

namespace {

constexpr int kZeroiseLedTime = 3798;
constexpr int kLongestLedTime = 100;  // tenths of a second

// "0.0 sec" to "10.0 sec": position i stands for i tenths of a second.
const std::vector<page::Item>& LedTimes() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    for (int tenths = 0; tenths <= kLongestLedTime; ++tenths)
      made.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " sec");
    return made;
  }();
  static const std::vector<page::Item> items = [] {
    std::vector<page::Item> made;
    for (const std::string& text : texts) made.push_back({text.c_str()});
    return made;
  }();
  return items;
}

}  // namespace

// Every list is enabled by the page's own rule, which allows it whatever the store says; only
// the access level limits it. The KMC address follows the store.
CParaSecOperation::CParaSecOperation(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kSecurityTab,
            {
                {"Operation",
                 {RuleCombo(1004, "Accept Clear Disable Signalling", P(6200)).ControlRule(),
                  RuleCombo(1005, "Security Class 1", P(6201, 1)).ControlRule(),
                  RuleCombo(1006, "Security Class 2", P(6201, 2)).ControlRule(),
                  RuleCombo(1007, "Security Class 3", P(6201, 3)).ControlRule(),
                  RuleCombo(1010, "SCK Deletion in Temporary Disable", P(6203)).ControlRule(),
                  RuleCombo(1009, "GPS State in Temporary Disable", P(5085)).ControlRule(),
                  RuleCombo(1008, "Display State in Temporary Disable", P(3785)).ControlRule(),
                  RuleCombo(1011, "Switch Off on Console Disconnect", P(6035)).ControlRule(),
                  RuleCombo(1835, "Zeroise LED Enable/ActivateTime (sec)", P(3794)).ControlRule(),
                  Combo(1836, "", P(kZeroiseLedTime), LedTimes()).ControlRule(),
                  RuleCombo(1834, "OTAK System", P(6321)).ControlRule(),
                  Edit(1832, "KMC Address", P(6320, 1, 1)).Limit(24),
                  // A stored 255 (no dialling mode) shows no item and is kept.
                  ComboMapped(1833, "", P(6320, 1, 2), DialModes())}},
            });
}
