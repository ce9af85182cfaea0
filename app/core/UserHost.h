#pragma once
// What the user logic needs of the main window: message boxes, the user dialogs and the frame's
// own steps around a log-on. The main frame implements it; tests use a scripted fake.

#include "app/core/UserMessages.h"

#include <optional>
#include <string>
#include <vector>

struct NewUserEntry {
  std::string name;
  std::string password;
  int accessLevel = 0;
};

struct PasswordChangeEntry {
  std::string existing;
  std::string replacement;
  // False when the existing password as typed held a letter the password file cannot store: it
  // matches no password.
  bool existingStorable = true;
};

class UserHost : public UserMessages {
 public:
  // The log-on dialog (it runs LogOnChecker and sets the current user); true for OK.
  virtual bool ShowLogOn() = 0;
  // The application's Exit command.
  virtual void ShutDown() = 0;
  // After a log-on at start-up: the normal menu, the store's access level, the current tab.
  virtual void ApplyAccessLevel() = 0;

  // Command-line actions. The two tools return false when this build does not have them.
  virtual bool RunAutomaticDownload() = 0;
  virtual bool OpenAlignmentSession() = 0;
  virtual void OpenCommandLineFile(const std::string& fileName) = 0;
  // The command line's automatic download will not run: `report` is its outcome.
  virtual void EndAutomaticDownload(const std::string& report) = 0;

  // Log Off: before (the shown tabs may be left, and the open customisation replaced; false
  // keeps the user logged on with everything as it was), the empty view, and after the new
  // log-on.
  virtual bool PrepareLogOff() = 0;
  virtual void ShowNoTab() = 0;
  virtual void ReloadAfterLogOn() = 0;

  // User dialogs; nothing for Cancel. The Create User dialog checks its entry with
  // CheckCreateUserEntry; with `fixedLevel` its level buttons are disabled.
  virtual std::optional<NewUserEntry> ShowCreateUser(int currentLevel, bool fixedLevel) = 0;
  // The caption is "Confirm " + kind + " Password".
  virtual std::optional<std::string> ShowConfirmPassword(const std::string& kind) = 0;
  virtual std::optional<PasswordChangeEntry> ShowChangePassword() = 0;
  virtual std::optional<std::string> ShowDeleteUser(const std::vector<std::string>& sortedNames,
                                                    const std::string& currentName) = 0;
  // A new Quick Access user: save the current customisation as that user's default.
  virtual void StartSaveAsUser() = 0;
};
