// The SDS Templates page: the PNC and APD aliasing templates.

#include <cstdlib>

#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kPnc = 3736, kApd = 3738;
constexpr int kPncIdentity = 1657, kPncDialMode = 1658, kApdIdentity = 1659, kApdDialMode = 1660;
constexpr int kIdentityCharacters = 24;

}  // namespace

// A dial mode of 1 to 5 selects its item; a stored 255 (none) selects nothing and is kept.
CParaSoftKeySdsTemplates::CParaSoftKeySdsTemplates(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"SDS Templates",
                 {RuleCombo(1661, "PNC", P(kPnc)),
                  Edit(kPncIdentity, "Protocol Identity", P(3737, 1, 1))
                      .Limit(kIdentityCharacters)
                      .ControlRule(),
                  ComboMapped(kPncDialMode, "Dial Mode", P(3737, 1, 2), DialModes()).ControlRule(),
                  RuleCombo(1013, "APD Aliasing", P(kApd)),
                  Edit(kApdIdentity, "Protocol Identity", P(3739, 1, 1))
                      .Limit(kIdentityCharacters)
                      .ControlRule(),
                  ComboMapped(kApdDialMode, "Dial Mode", P(3739, 1, 2), DialModes()).ControlRule()},
                 {P(kPnc)}},
            });
}

// Every control, labels and frame included, shows exactly while the PNC setting does.
bool CParaSoftKeySdsTemplates::IsParameterVisible(const CParamIndex&, QWidget* control) {
  return CParameterDlg::IsParameterVisible(page::P(kPnc), control);
}

// A template's identity and dial mode are edited while its setting is 1.
bool CParaSoftKeySdsTemplates::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  const auto setTo1 = [this](int number) {
    return std::strtol(Store().GetText(page::P(number)).c_str(), nullptr, 10) == 1;
  };
  if (control == Control(kPncIdentity) || control == Control(kPncDialMode))
    return parameterEnabled && setTo1(kPnc);
  if (control == Control(kApdIdentity) || control == Control(kApdDialMode))
    return parameterEnabled && setTo1(kApd);
  return parameterEnabled;
}
