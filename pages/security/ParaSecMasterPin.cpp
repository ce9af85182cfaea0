#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/SecuritySelections.h"

namespace {

constexpr int kSecuritySetting = 6115;
constexpr int kPinShown = 1429;
constexpr char kPinsDiffer[] = "Both New PIN Values Must be the Same";

// Bit 1 of a security setting: master PIN change via the programmer enabled.
bool ProgrammerChangeEnabled(int setting) { return (setting & 2) != 0; }

}  // namespace

CMasterPinPage::CMasterPinPage(const Layout& layout, CPageHost& host, QWidget* parent)
    : CParameterDlg(layout.dialogId, host, parent), m_layout(layout) {
  using namespace page;
  const SecuritySelections& selections = SecurityHost().Selections();
  const CParamIndex pin = P(layout.parameter);
  BuildPage(kSecurityTab,
            {
                {layout.groupCaption,
                 {Digits(layout.newEdit, layout.newCaption, pin).Limit(layout.digits).ControlRule(),
                  Digits(layout.confirmEdit, layout.confirmCaption, pin)
                      .Limit(layout.digits)
                      .ControlRule()}},
                {"Authorisation PIN",
                 {Own(Edit(kPinShown, selections.longPinEntered ? "Reset PIN" : "PIN", pin))
                      .ControlRule(),
                  Own(Check(layout.check, "Enable Update", pin)),
                  Button(layout.update, "Update", pin).ControlRule()}},
            });
  for (int id : {layout.newEdit, layout.confirmEdit, kPinShown})
    Control<QLineEdit>(id)->setEchoMode(QLineEdit::Password);
  auto* pinShown = Control<QLineEdit>(kPinShown);
  pinShown->setReadOnly(true);
  pinShown->setText(platform::qt::FromProgramText(selections.pin));

  auto* check = Control<QCheckBox>(layout.check);
  check->setChecked(UpdateFlag());
  connect(check, &QCheckBox::clicked, this, [this](bool checked) {
    SecuritySelections& chosen = SecurityHost().Selections();
    (m_layout.resetPinNeeded ? chosen.updateResetPin : chosen.updateMasterPin) = checked;
    if (!IsErrorPending()) RefreshAll();
  });
  // The new PIN is taken before it is written.
  ConnectButton(Control<QPushButton>(layout.update), [this] {
    if (!ValidatePage() || !AuthorisationPinReady()) return;
    m_updatePending = true;
    RefreshAll();
    SecurityHost().PostProgramSecurity(m_layout.mask);
  });
  RefreshAll();
}

bool CMasterPinPage::UpdateFlag() const {
  const SecuritySelections& selections = SecurityHost().Selections();
  return m_layout.resetPinNeeded ? selections.updateResetPin : selections.updateMasterPin;
}

bool CMasterPinPage::PinsDiffer() const {
  return Control<QLineEdit>(m_layout.newEdit)->text() !=
         Control<QLineEdit>(m_layout.confirmEdit)->text();
}

// While the two PINs differ nothing is taken; leaving the page then says so.
bool CMasterPinPage::SetParameter(const CParamIndex& index, QWidget* control,
                                  const std::string& text) {
  const bool typedPin =
      control == Control(m_layout.newEdit) || control == Control(m_layout.confirmEdit);
  if (typedPin && index.GetIndex() == m_layout.parameter) {
    if (PinsDiffer()) return true;
    if (!IsPin(text, m_layout.digits))
      return RefuseValue(index, control, PinMessage(m_layout.digits));
  }
  return CParameterDlg::SetParameter(index, control, text);
}

// The page holds the user on the PIN typed (the new one, unless only the confirmation was
// typed), so that Set to Default acts on it and a page made again has it typed again.
bool CMasterPinPage::RefusesToBeLeft(bool tellInABox) {
  auto* newPin = Control<QLineEdit>(m_layout.newEdit);
  auto* confirmation = Control<QLineEdit>(m_layout.confirmEdit);
  if (!newPin->isVisibleTo(this) || !PinsDiffer()) return false;
  QLineEdit* typed = !newPin->isModified() && confirmation->isModified() ? confirmation : newPin;
  if (RefuseValue(page::P(m_layout.parameter), typed, kPinsDiffer)) return false;
  if (tellInABox) CMessage::Warning(kPinsDiffer);
  return true;
}

// The master PIN can be changed through the programmer only when the radio allows it, or when
// the control settings about to be written do; an unknown radio state is given the benefit.
bool CMasterPinPage::NewPinAllowed() {
  const SecuritySelections& selections = SecurityHost().Selections();
  if (!selections.pinEntered) return false;
  if (m_layout.resetPinNeeded) return true;
  if (selections.updateSecuritySetting) {
    try {
      return ProgrammerChangeEnabled(std::stoi(Store().GetText(page::P(kSecuritySetting))));
    } catch (const std::exception&) {
      return false;  // a setting that is not a number allows nothing
    }
  }
  const int state = SecurityHost().PinEntryState();
  return state < 0 || ProgrammerChangeEnabled(state);
}

bool CMasterPinPage::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control == Control(kPinShown)) return false;
  if (control == Control(m_layout.newEdit) || control == Control(m_layout.confirmEdit))
    return parameterEnabled && NewPinAllowed();
  if (control != Control(m_layout.update)) return true;
  const SecuritySelections& selections = SecurityHost().Selections();
  return UpdateFlag() && selections.pinEntered && SecurityHost().RadioLinked() &&
         (!m_layout.resetPinNeeded || selections.longPinEntered) &&
         IsParameterEnabled(page::P(m_layout.parameter), Control(m_layout.newEdit), true) &&
         !m_updatePending;
}

CParaSecMasterPin::CParaSecMasterPin(CPageHost& host, QWidget* parent)
    : CMasterPinPage({kDialogId, 6120, 4, 1439, 1027, 1438, 1437, "New Master Pin",
                      "Confirm New Master Pin", "Change Master PIN", 2, false},
                     host, parent) {}

CParaSecMasterResetPin::CParaSecMasterResetPin(CPageHost& host, QWidget* parent)
    : CMasterPinPage({kDialogId, 6125, 8, 1445, 1444, 1447, 1446, "New Master Reset Pin",
                      "Confirm New Master Reset Pin", "Change Master PIN", 4, true},
                     host, parent) {}
