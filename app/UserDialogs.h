#pragma once
// The modal dialogs of the User menu and of Save As User, laid out in code. What OK accepts is
// decided by the checks in app/core/UserDialogChecks.h; the dialogs only show it.

#include "app/core/UserHost.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

// "Create User": name, password and the access level, offered up to the current user's own.
// In fixed-level mode (the replacement of "root") the level buttons are disabled and unchecked.
class CCreateUserDialog : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 140, IDC_PASSWORD = 1234, IDC_QUICK_ACCESS = 1235, IDC_USERNAME = 1240 };

  // Throws a text for a current level outside 0 to 3.
  CCreateUserDialog(int currentLevel, bool fixedLevel, UserMessages& messages,
                    QWidget* parent = nullptr);
  void accept() override;

  // The accepted entry; the caller wipes its password.
  NewUserEntry& Entry() { return m_entry; }

  QLineEdit* UserNameEdit() const { return m_name; }
  QLineEdit* PasswordEdit() const { return m_password; }
  // Button of level 0 (Quick Access) to 3 (Engineering).
  QRadioButton* LevelButton(int level) const { return m_levels[level]; }

 private:
  int m_currentLevel;
  UserMessages& m_messages;
  NewUserEntry m_entry;
  int m_chosenLevel = 0;
  QLineEdit* m_name;
  QLineEdit* m_password;
  std::array<QRadioButton*, 4> m_levels{};
};

// "Confirm <kind> Password": the password typed again.
class CConfirmPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 139, IDC_PASSWORD = 1234 };

  CConfirmPasswordDialog(const std::string& kind, UserMessages& messages,
                         QWidget* parent = nullptr);
  void accept() override;

  std::string& Password() { return m_text; }
  QLineEdit* PasswordEdit() const { return m_password; }

 private:
  UserMessages& m_messages;
  std::string m_text;
  QLineEdit* m_password;
};

// "Change Password": the existing and the new password, taken without further checks than that
// the new one holds only letters the password file can store.
class CChangePasswordDialog : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 138, IDC_EXISTING = 1241, IDC_NEW = 1242 };

  explicit CChangePasswordDialog(UserMessages& messages, QWidget* parent = nullptr);
  void accept() override;

  PasswordChangeEntry& Entry() { return m_entry; }
  QLineEdit* ExistingEdit() const { return m_existing; }
  QLineEdit* NewEdit() const { return m_new; }

 private:
  UserMessages& m_messages;
  PasswordChangeEntry m_entry;
  QLineEdit* m_existing;
  QLineEdit* m_new;
};

// A sorted drop-down list of users under the group "User"; OK needs a choice. The base of
// Delete User and Save As User.
class CUserChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  QComboBox* UserList() const { return m_list; }
  const std::string& Chosen() const { return m_chosen; }

 protected:
  // `refusedName`: the user's own name, which Delete User does not accept.
  CUserChoiceDialog(const std::vector<std::string>& names, std::optional<std::string> refusedName,
                    UserMessages& messages, QWidget* parent);
  // The chosen name once the checks passed; false keeps the dialog open.
  bool TakeChoice();

 private:
  std::optional<std::string> m_refusedName;
  UserMessages& m_messages;
  std::string m_chosen;
  QComboBox* m_list;
};

// "Delete User": users up to the current level other than the current user.
class CDeleteUserDialog : public CUserChoiceDialog {
  Q_OBJECT
 public:
  enum { IDD = 177, IDC_USER_LIST = 1244 };

  CDeleteUserDialog(const std::vector<std::string>& sortedNames, const std::string& currentName,
                    UserMessages& messages, QWidget* parent = nullptr);
  void accept() override;
};

// "Save As User": the Quick Access user whose default the current customisation becomes. OK
// hands "<name>.cst" to `save`.
class CSaveAsUserDialog : public CUserChoiceDialog {
  Q_OBJECT
 public:
  enum { IDD = 176, IDC_USER_LIST = 1012 };
  using Save = std::function<void(const std::string& fileName)>;

  CSaveAsUserDialog(const std::vector<std::string>& sortedNames, UserMessages& messages, Save save,
                    QWidget* parent = nullptr);
  void accept() override;

 private:
  Save m_save;
};
