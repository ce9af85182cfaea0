/*
 * Builds the log-on form and turns each press of OK into one credential check. OnOk converts both
 * fields, passes them to m_checker and acts on the outcome: success or a file error closes the
 * dialog, while a refused try leaves it open. The checker calls back into HoldOkFor to impose its
 * delay.
 */
#include "app/LogOnDialog.h"

#include "app/UserText.h"
#include "app/core/PasswordFile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The window flags leave a title bar without a close button. The callback given to m_checker uses
// m_ok, which is initialised later, so it must not run during construction.
CLogOnDialog::CLogOnDialog(CPasswordFile& passwordFile, CLogonInfo& user, UserMessages& messages,
                           std::function<void()> afterLogOn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_user(user),
      m_messages(messages),
      m_afterLogOn(std::move(afterLogOn)),
      m_checker(passwordFile, [this](std::chrono::milliseconds delay) { HoldOkFor(delay); }),
      m_name(new QLineEdit(this)),
      m_password(new QLineEdit(this)),
      m_ok(new QPushButton(tr("OK"), this)) {
  setWindowTitle(tr("Log On"));
  m_name->setMaxLength(static_cast<int>(CPasswordFile::kMaxNameLength));
  m_password->setMaxLength(static_cast<int>(pwdhash::kMaxPasswordLength));
  m_password->setEchoMode(QLineEdit::Password);

  auto* form = new QFormLayout;
  form->addRow(tr("Username"), m_name);
  form->addRow(tr("Password"), m_password);

  auto* buttons = new QDialogButtonBox(this);
  m_ok->setDefault(true);
  buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
  QPushButton* exit = buttons->addButton(tr("Exit"), QDialogButtonBox::RejectRole);
  QPushButton* depersonalise =
      buttons->addButton(tr("Depersonalise"), QDialogButtonBox::ActionRole);
  depersonalise->setEnabled(false);  // has no action
  // Only OnOk accepts the dialog: the button box's own accepted signal is left unconnected, so a
  // press of OK alone never closes it.
  connect(m_ok, &QPushButton::clicked, this, &CLogOnDialog::OnOk);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  m_name->setFocus();
}

void CLogOnDialog::HoldOkFor(std::chrono::milliseconds delay) {
  m_ok->setEnabled(false);
  // With m_ok as its context, the timer is dropped if the button is destroyed before the delay
  // ends.
  QTimer::singleShot(delay, m_ok, [ok = m_ok] { ok->setEnabled(true); });
}

void CLogOnDialog::OnOk() {
  if (!m_ok->isEnabled()) return;
  // Copied before the field is emptied, so the password leaves the screen whatever the outcome.
  platform::Narrowed<std::string> password = ToUserText(m_password->text());
  m_password->clear();
  const platform::Narrowed<std::string> name = ToUserText(m_name->text());
  // A letter the password file cannot store is in no stored name or password.
  const LogOnOutcome outcome = name.IsWhole() && password.IsWhole()
                                   ? m_checker.Attempt(name.text, password.text, m_user)
                                   : m_checker.Refuse(password.text);
  switch (outcome.result) {
    case LogOnResult::Success:
      // An empty function would throw if called.
      if (m_afterLogOn) m_afterLogOn();
      accept();
      return;
    case LogOnResult::FileError:
      m_messages.Critical(outcome.criticalText);
      // Ends with the same dialog result as Exit.
      reject();
      return;
    case LogOnResult::Invalid:
      m_messages.Info(LogOnChecker::kInvalidLogOnText);
      // The password field was already emptied above.
      m_name->clear();
      m_name->setFocus();
      return;
  }
}
