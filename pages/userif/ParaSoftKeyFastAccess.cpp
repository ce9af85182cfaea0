// The Fast Access Menu page: the mode fast access starts in, its left and right keys, and the
// identity individual fast access calls.

#include <QLineEdit>

#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kIdentity = 1610, kDialMode = 1613, kAlarm = 1306;
constexpr int kIdentityCharacters = 24;

page::Control KeyFunction(int id, const char* caption, int number) {
  return page::Combo(id, caption, page::P(number),
                     {{"None"},
                      {"First Phonebook Entry in Dial Box"},
                      {"Last Phonebook Entry in Dial Box"},
                      {"Toggle Fast Access Mode"},
                      {"Select Group Fast Access Mode"},
                      {"Select Individual Fast Access Mode"}});
}

}  // namespace

// The identity is committed as it is typed, so that its dial mode and alarm are enabled with
// its first character and disabled with its last.
CParaSoftKeyFastAccess::CParaSoftKeyFastAccess(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  const CParamIndex identity = P(3750, 1, 1);
  BuildPage(kUserIfTab, {
                            {nullptr,
                             {Combo(1302, "Default Fast Access Mode", P(3697),
                                    {{"Group Fast Access"}, {"Individual Fast Access"}}),
                              KeyFunction(1013, "Left Key Function", 3700),
                              KeyFunction(1014, "Right Key Function", 3710)}},
                            {"Individual Fast Access ",
                             {Edit(kIdentity, "Identity", identity).Limit(kIdentityCharacters),
                              ComboPlusOne(kDialMode, "Dial Mode", P(3750, 1, 2), {}).ControlRule(),
                              RuleCombo(kAlarm, "Alarm", P(3751)).ControlRule()}},
                        });
  auto* edit = Control<QLineEdit>(kIdentity);
  connect(edit, &QLineEdit::textEdited, this,
          [this, edit, identity] { SetTypedText(identity, edit, edit->text()); });
}

bool CParaSoftKeyFastAccess::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control == Control(kDialMode) || control == Control(kAlarm))
    return parameterEnabled && !Control<QLineEdit>(kIdentity)->text().trimmed().isEmpty();
  return true;
}
