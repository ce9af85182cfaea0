/*
 * Builds the page that chooses the radio's security setting and starts its update. Two lists each
 * edit one bit of parameter 6115, worded as questions that fit the state last read from the radio.
 * The check box and the PIN come from the session's SecuritySelections, which outlive this page's
 * controls. Pressing Update posts the job to the security host, and m_updatePending keeps the
 * button disabled from then on.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/SecuritySelections.h"

namespace {

constexpr int kSecuritySetting = 6115;
constexpr int kPinEntryList = 1431, kProgrammerList = 1430, kEnableUpdates = 1440;
constexpr int kPinShown = 1429, kUpdate = 1441;
constexpr int kSecurityItem = 1;  // of the security update
// Bit 0: PIN entry disabled; bit 1: master PIN change via the programmer enabled.
constexpr PackedField kPinEntryBit{0, 1, 8};
constexpr PackedField kProgrammerBit{1, 1, 8};

// The two questions about the radio's present state, and the answers standing for bit value 0
// and 1, from the radio's security setting as last read (-1: unknown).
struct Questions {
  const char* pinEntry;
  std::vector<page::Item> pinEntryAnswers;
  const char* programmer;  // follows "Master PIN change, via the programmer,"
  std::vector<page::Item> programmerAnswers;
};

// State 1 has bit 0 set and bit 1 clear. The first question is then "disabled. Enable?" with YES
// first, so YES gives bit value 0 and enables PIN entry. The second is "disabled. Enable?" with NO
// first, so NO leaves bit 1 at 0.
Questions QuestionsFor(int state) {
  // Unknown has to be caught before the bit tests, as -1 has every bit set and would pass for a
  // known state. The two answer lists run in opposite order because a set bit disables PIN entry
  // but enables the PIN change.
  if (state < 0)
    return {"PIN entry currently unknown......................................",
            {{"ENABLE"}, {"DISABLE"}},
            "is currently unknown...................................................",
            {{"DISABLE"}, {"ENABLE"}}};
  Questions questions;
  if (state & 1) {
    questions.pinEntry = "PIN entry currently disabled. Enable.........................?";
    questions.pinEntryAnswers = {{"YES"}, {"NO"}};
  } else {
    questions.pinEntry = "PIN entry currently enabled. Disable.........................?";
    questions.pinEntryAnswers = {{"NO"}, {"YES"}};
  }
  if (state & 2) {
    questions.programmer = "currently enabled. Disable..........................................?";
    questions.programmerAnswers = {{"YES"}, {"NO"}};
  } else {
    questions.programmer = "currently disabled. Enable.........................................?";
    questions.programmerAnswers = {{"NO"}, {"YES"}};
  }
  return questions;
}

}  // namespace

CParaSecControlSettings::CParaSecControlSettings(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Taken once, while the page is built: the questions and the PIN caption keep this wording for
  // as long as the page is open.
  const SecuritySelections& selections = SecurityHost().Selections();
  const Questions questions = QuestionsFor(SecurityHost().PinEntryState());
  // Captions are copied as the page is built.
  const std::string programmerQuestion =
      std::string("Master PIN change, via the programmer,\n") + questions.programmer;
  const CParamIndex setting = P(kSecuritySetting);
  // Every control here names parameter 6115, but only the two lists are tied to a bit of it. The
  // check box and the PIN box are filled by hand below.
  BuildPage(
      kSecurityTab,
      {
          {"Control Settings",
           {Combo(kPinEntryList, questions.pinEntry, setting, questions.pinEntryAnswers)
                .Field(kPinEntryBit),
            Combo(kProgrammerList, programmerQuestion.c_str(), setting, questions.programmerAnswers)
                .Field(kProgrammerBit),
            Own(Check(kEnableUpdates, "Enable  Updates", setting))}},
          {"Authorisation PIN",
           {Own(Edit(kPinShown, selections.longPinEntered ? "Reset PIN" : "PIN", setting))
                .ControlRule(),
            Button(kUpdate, "Update", setting).ControlRule()}},
      });
  auto* pinShown = Control<QLineEdit>(kPinShown);
  pinShown->setEchoMode(QLineEdit::Password);
  pinShown->setReadOnly(true);
  pinShown->setText(platform::qt::FromProgramText(selections.pin));
  auto* enableUpdates = Control<QCheckBox>(kEnableUpdates);
  enableUpdates->setChecked(selections.updateSecuritySetting);
  // clicked reports the user's action only, so the setChecked call above does not come back
  // through here. The refresh lets the Update button follow the check box, and is left out while
  // an error is pending.
  connect(enableUpdates, &QCheckBox::clicked, this, [this](bool checked) {
    SecurityHost().Selections().updateSecuritySetting = checked;
    if (!IsErrorPending()) RefreshAll();
  });
  ConnectButton(Control<QPushButton>(kUpdate), [this] {
    if (!AuthorisationPinReady()) return;
    // Set before the refresh, so that the button is already disabled when the job is posted and a
    // second press cannot post another.
    m_updatePending = true;
    RefreshAll();
    SecurityHost().PostProgramSecurity(kSecurityItem);
  });
  RefreshAll();
}

// The setting is written only with the Reset PIN.
bool CParaSecControlSettings::IsControlEnabled(QWidget* control, bool) {
  if (control == Control(kPinShown)) return false;
  if (control != Control(kUpdate)) return true;
  const SecuritySelections& selections = SecurityHost().Selections();
  // The selections are read afresh on each call, so the button follows the check box, the PIN and
  // the radio link at every refresh.
  return selections.updateSecuritySetting && selections.pinEntered && selections.longPinEntered &&
         SecurityHost().RadioLinked() && !m_updatePending;
}
