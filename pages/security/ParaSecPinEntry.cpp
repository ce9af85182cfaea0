/*
 * Shows the authorisation PIN, its kind and the access tick, and sends the security changes chosen
 * on other pages. The choices live in SecurityHost().Selections(): the constructor fills the
 * widgets from there, and the click and edit handlers write back to it, then call
 * ApplyUpdateRule() to enable or disable Update. Pressing Update checks the PIN's length before
 * anything is posted.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editing/PageControls.h"
#include "pages/security/SecurityHost.h"
#include "pages/security/SecurityPages.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/SecuritySelections.h"

namespace {
// All three security items: the setting, the master PIN and the master reset PIN.
constexpr int kAllItems = 7;
}  // namespace

CParaSecPinEntry::CParaSecPinEntry(CPageHost&, QWidget* parent)
    : QWidget(parent),
      m_pin(new CDigitsEdit(this)),
      m_userPin(new QRadioButton("PIN", this)),
      m_resetPin(new QRadioButton("Reset PIN", this)),
      m_access(new QCheckBox("Enable Access to Terminal Updates", this)),
      m_update(new QPushButton("Update", this)) {
  auto* pinBox = new QGroupBox("Authorisation PIN", this);
  (new QVBoxLayout(pinBox))->addWidget(m_pin);
  auto* typeBox = new QGroupBox("PIN Type", this);
  auto* typeLayout = new QVBoxLayout(typeBox);
  typeLayout->addWidget(m_userPin);
  typeLayout->addWidget(m_resetPin);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pinBox);
  layout->addWidget(typeBox);
  layout->addWidget(m_access);
  layout->addWidget(m_update, 0, Qt::AlignLeft);
  layout->addStretch(1);
  m_pin->setEchoMode(QLineEdit::Password);

  const SecuritySelections& selections = SecurityHost().Selections();
  m_access->setChecked(selections.pinEntered);
  (selections.longPinEntered ? m_resetPin : m_userPin)->setChecked(true);
  m_pin->setMaxLength(selections.PinDigits());
  m_pin->setText(platform::qt::FromProgramText(selections.pin));
  ApplyUpdateRule();

  // Connected after the stored state is shown, so that showing it changes nothing.
  connect(m_access, &QCheckBox::clicked, this, [this](bool checked) {
    SecurityHost().Selections().pinEntered = checked;
    ApplyUpdateRule();
  });
  connect(m_userPin, &QRadioButton::clicked, this, [this] { ChooseResetPin(false); });
  connect(m_resetPin, &QRadioButton::clicked, this, [this] { ChooseResetPin(true); });
  connect(m_pin, &QLineEdit::textChanged, this, [this] { OnPinEdited(); });
  ConnectButton(m_update, [this] {
    // The button can be enabled with too few digits typed, so the length is checked at the press.
    if (!AuthorisationPinReady()) return;
    // Set and shown before the post, so the button is already disabled when the host is called.
    // Nothing in this class clears it: one page object posts once.
    m_updatePending = true;
    ApplyUpdateRule();
    SecurityHost().PostProgramSecurity(kAllItems);
  });
}

// A PIN of the other kind is typed afresh.
void CParaSecPinEntry::ChooseResetPin(bool reset) {
  SecurityHost().Selections().longPinEntered = reset;
  m_pin->setMaxLength(SecurityHost().Selections().PinDigits());
  // Clearing fires textChanged, so OnPinEdited() empties the stored PIN and withdraws access. An
  // empty field fires nothing, hence the direct call to ApplyUpdateRule() below.
  if (!m_pin->text().isEmpty()) m_pin->clear();
  ApplyUpdateRule();
}

// Typing a PIN asks for access to the terminal; emptying it withdraws the request.
void CParaSecPinEntry::OnPinEdited() {
  SecuritySelections& selections = SecurityHost().Selections();
  selections.pin = platform::qt::ToProgramText(m_pin->text()).text;  // digits, every one kept
  selections.pinEntered = !m_pin->text().isEmpty();
  // setChecked() does not emit clicked, so the handler of m_access does not run in turn.
  m_access->setChecked(selections.pinEntered);
  ApplyUpdateRule();
}

// An update must be ticked, access requested and the radio linked, with no post made from this
// page yet.
void CParaSecPinEntry::ApplyUpdateRule() {
  const SecuritySelections& selections = SecurityHost().Selections();
  const bool anyUpdate =
      selections.updateSecuritySetting || selections.updateMasterPin || selections.updateResetPin;
  m_update->setEnabled(anyUpdate && selections.pinEntered && SecurityHost().RadioLinked() &&
                       !m_updatePending);
}
