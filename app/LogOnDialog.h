#pragma once
// The "Log On" dialog: user name and password, OK and Exit. OK runs LogOnChecker; a failed
// try empties both fields and keeps OK disabled for the failure delay.

#include "app/core/LogOn.h"
#include "app/core/UserMessages.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

class CLogOnDialog : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 137, IDC_PASSWORD = 1234, IDC_USERNAME = 1240, IDC_DEPERSONALISE = 1027 };

  // `afterLogOn` runs once the user is set, before the dialog closes with OK (the document
  // reset from the blank template).
  CLogOnDialog(CPasswordFile& passwordFile, CLogonInfo& user, UserMessages& messages,
               std::function<void()> afterLogOn, QWidget* parent = nullptr);

  QLineEdit* UserNameEdit() const { return m_name; }
  QLineEdit* PasswordEdit() const { return m_password; }
  QPushButton* OkButton() const { return m_ok; }

 private:
  void OnOk();
  void HoldOkFor(std::chrono::milliseconds delay);

  CLogonInfo& m_user;
  UserMessages& m_messages;
  std::function<void()> m_afterLogOn;
  LogOnChecker m_checker;
  QLineEdit* m_name;
  QLineEdit* m_password;
  QPushButton* m_ok;
};
