// The switch-on and transmit-inhibit pages: single parameters in combos and edits.

#include <QComboBox>

#include "model/TabIndex.h"
#include "pages/dialmode/DialModeIcons.h"
#include "pages/userif/UserIfPages.h"

namespace {

// Names the icon combo both when the page is built and when its pictures are set, so the two uses
// cannot drift apart.
constexpr int kIcon = 1358;

}  // namespace

CParaSoftKeySwitchOnOff::CParaSoftKeySwitchOnOff(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The switch-off choice carries its stored texts explicitly: the first item stands for "0" and
  // the second for "1".
  BuildPage(kUserIfTab,
            {
                {"Switch-On",
                 {Edit(1009, "Switch-On Text", P(3605)).Limit(16).LineBreaks(),
                  SpinEdit(1007, "Switch-On Text Time", P(3600)).Limit(3)}},
                {nullptr,
                 {ComboMapped(1330, "Switch Off With  Unread Message", P(3698),
                              {{"Refuse switch off with unread messages", "0"},
                               {"Always allow switch off", "1"}}),
                  RuleCombo(1574, "Initial Switch-on Mode", P(3646)),
                  Combo(1575, "Initial Talk Group Request Method", P(3647),
                        {{"Last Selected Group"}, {"Default Quick Group"}}),
                  RuleCombo(1576, "Splash Screen On Time (sec)", P(3601)),
                  RuleCombo(1577, "Default Operating Mode at Switch-on", P(3678)),
                  RuleCombo(1578, "Invoke Permanent Transmit at Switch On ", P(8186)),
                  RuleCombo(1579, "Enable Whisper Mode with Permanent Transmit", P(8187))}},
            });
}

// The icon list stands for the thirteen icon codes the radio has pictures for; a stored code
// without a picture selects nothing and is kept.
CParaSoftKeyTxInhibit::CParaSoftKeyTxInhibit(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Position i holds the code of dialmode::kIcons[i]. Only the pointers are collected, so the
  // texts stay owned by that table.
  std::vector<const char*> iconCodes;
  for (const dialmode::IconItem& icon : dialmode::kIcons) iconCodes.push_back(icon.code);
  // Sub-index 1 of this record is the identity and sub-index 2, used further down, its dial mode.
  const CParamIndex identity = P(3731, 1, 1);
  // Both groups list the identity, 3732 and 3730 as the parameters they show with; the icon group
  // adds its own 3296, so the icon alone can bring up its frame but not the status messages. The
  // dial mode is in neither list.
  BuildPage(kUserIfTab,
            {
                {"Transmit Inhibit",
                 {RuleComboMapped(kIcon, "Icon Select:", P(3296), iconCodes)},
                 {identity, P(3732), P(3730), P(3296)}},
                {"TXI Status Messages",
                 {Edit(1491, "Identity", identity).Limit(24),
                  ComboMapped(1492, "Dial Mode", P(3731, 1, 2), DialModes()),
                  RuleCombo(1046, "Enable", P(3730)), RuleCombo(1490, " Access Priority", P(3732))},
                 {identity, P(3732), P(3730)}},
            });
  // This has to come after BuildPage, which creates the combo; the pointer is dereferenced without
  // a check. The picture set is chosen from the store's contents when the page is constructed.
  dialmode::SetPictures(*Control<QComboBox>(kIcon), dialmode::PictureSetOf(Store()));
}
