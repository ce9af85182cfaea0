#include <QLabel>
#include <cstdio>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"

namespace {

constexpr int kHangulTimeout = 8260;  // in half seconds
constexpr int kHangulEdit = 1791;
constexpr int kHangulSeconds = 1654;

}  // namespace

// The five value controls are enabled whenever they show, whatever the rules say of their
// parameters; the digits script follows its rule. Each timeout steps in its edit and is stored
// when the edit is left.
CParaSoftKeyCharInput::CParaSoftKeyCharInput(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {"Character Input",
                 {SpinEdit(kHangulEdit, "Hangul Character Insertion Timeout\n( 0.5 Seconds)",
                           P(kHangulTimeout))
                      .ControlRule(),
                  Label(kHangulSeconds, ""),
                  SpinEdit(1794, "Character Selection Box Timeout Period\n(Seconds)", P(8261))
                      .ControlRule(),
                  RuleCombo(1640, "Stroke Component", P(8306)).ControlRule(),
                  RuleCombo(1651, "Textual Sort Order", P(8308)).ControlRule(),
                  RuleCombo(1653, "Ambient Text Direction", P(8230)).ControlRule(),
                  ComboMapped(1655, "Default Digits Script", P(8235),
                              {{"Western Digits", "48"},
                               {"Arabic-Indic Digits", "1632"},
                               {"Eastern Arabic-Indic Digits", "1776"}})}},
            });
}

// The Hangul timeout's read-out in seconds follows the stored value and shows with it.
bool CParaSoftKeyCharInput::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  const bool visible = CParameterDlg::IsParameterVisible(index, control);
  if (control && control == Control(kHangulEdit)) {
    const long halfSeconds = std::strtol(Store().GetText(index).c_str(), nullptr, 10);
    char text[48];  // room for any long
    std::snprintf(text, sizeof text, "is %ld.%d seconds", halfSeconds / 2, halfSeconds % 2 ? 5 : 0);
    auto* seconds = Control<QLabel>(kHangulSeconds);
    seconds->setText(text);
    seconds->setVisible(visible);
  }
  return visible;
}
