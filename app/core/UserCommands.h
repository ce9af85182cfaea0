#pragma once
// The User menu commands and the replacement of the "root" user that every new password file
// starts with. Password-file errors are shown as Warnings and end the command.

#include "app/core/LogonInfo.h"
#include "app/core/UserHost.h"

class CPasswordFile;

// User menu command ids.
enum UserCommandId {
  kCmdLogOff = 32805,
  kCmdChangePassword = 32806,
  kCmdCreateUser = 32807,
  kCmdDeleteUser = 32808,
  kCmdCreatePasswordFile = 32809,
  kCmdSaveAsUser = 32779,
};

// Whether a user command is offered; unknown ids are not user commands and give false.
bool UserCommandEnabled(int commandId, int accessLevel, bool radioOperationRunning);

class UserCommands {
 public:
  UserCommands(CPasswordFile& passwordFile, CLogonInfo& user, UserHost& host);

  void LogOff();
  void ChangePassword();
  void CreateUser();
  void DeleteUser();

  // Replaces "root" by a user of its own level when no other user of that level exists; only
  // a user of root's level or above creates it. `atClose`: called while the program closes.
  void ReplaceRootUser(bool atClose);
  // The close handler's check: below an Engineering installation with the root flag set.
  void ReplaceRootUserAtClose();

 private:
  // Adds a live user; throws a text for a level above the current user's.
  void AddUser(const NewUserEntry& entry, int accessLevel);
  void CreateRootReplacement(int rootLevel);
  bool ConfirmPassword(const std::string& password, bool& cancelled);
  void ClearRootFlagWithoutRoot();

  CPasswordFile& m_passwordFile;
  CLogonInfo& m_user;
  UserHost& m_host;
};
