#include "app/core/UserCommands.h"

#include "app/core/PasswordFile.h"
#include "app/core/UserNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

namespace {

constexpr const char* kUserExists =
    "A user with this name already exists. Please use another username.";

struct CommandRule {
  int commandId;
  int minLevel;
  int maxLevel;
};

// Log Off and Change Password below Engineering; the user administration for Dealers and
// Service users. Creating a password file is never offered.
constexpr CommandRule kCommandRules[] = {
    {kCmdLogOff, 0, 2},     {kCmdChangePassword, 0, 2}, {kCmdCreateUser, 1, 2},
    {kCmdDeleteUser, 1, 2}, {kCmdSaveAsUser, 1, 2},     {kCmdCreatePasswordFile, 1, 0},
};

// Wipes the password texts of a dialog's answer when it goes out of scope.
template <typename Entry>
struct WipeOnExit {
  std::optional<Entry>& entry;
  ~WipeOnExit() {
    if (!entry) return;
    if constexpr (std::is_same_v<Entry, NewUserEntry>) pwdhash::Wipe(entry->password);
    if constexpr (std::is_same_v<Entry, PasswordChangeEntry>) {
      pwdhash::Wipe(entry->existing);
      pwdhash::Wipe(entry->replacement);
    }
    if constexpr (std::is_same_v<Entry, std::string>) pwdhash::Wipe(*entry);
  }
};

}  // namespace

bool UserCommandEnabled(int commandId, int accessLevel, bool radioOperationRunning) {
  if (radioOperationRunning) return false;
  for (const CommandRule& rule : kCommandRules)
    if (rule.commandId == commandId)
      return accessLevel >= rule.minLevel && accessLevel <= rule.maxLevel;
  return false;
}

UserCommands::UserCommands(CPasswordFile& passwordFile, CLogonInfo& user, UserHost& host)
    : m_passwordFile(passwordFile), m_user(user), m_host(host) {}

// Asks for the password again. False when it was cancelled or retyped differently (the
// mismatch is reported).
bool UserCommands::ConfirmPassword(const std::string& password, bool& cancelled) {
  std::optional<std::string> retyped = m_host.ShowConfirmPassword("");
  WipeOnExit<std::string> wipe{retyped};
  cancelled = !retyped;
  if (cancelled) return false;
  if (*retyped == password) return true;
  m_host.Info("The password was retyped incorrectly.");
  return false;
}

void UserCommands::LogOff() {
  if (!m_host.PrepareLogOff()) return;
  try {
    if (m_passwordFile.GetRootFlag()) ReplaceRootUser(false);
  } catch (const CPwdFileError&) {
    m_host.Warning(
        "Password file error. Unable to check for and/or remove \"root\" user. Log-off will "
        "regardless.");
  }
  m_user.Clear();
  m_host.ShowNoTab();
  if (!m_host.ShowLogOn()) {
    m_host.ShutDown();
    return;
  }
  m_host.ReloadAfterLogOn();
}

void UserCommands::ReplaceRootUserAtClose() {
  try {
    if (m_passwordFile.GetInstallationLevel() == kInstallEngineering ||
        !m_passwordFile.GetRootFlag())
      return;
  } catch (const CPwdFileError&) {
    m_host.Warning(
        "Password file error. Unable to check for and/or remove \"root\" user. "
        "The Programmer will be shut down immediately.");
    return;
  }
  ReplaceRootUser(true);
}

// Every new user goes through here: nobody creates a user above their own level. The dialogs
// offer no higher level, so one here is a fault of the program, not of the user.
void UserCommands::AddUser(const NewUserEntry& entry, int accessLevel) {
  if (accessLevel > m_user.accessLevel)
    throw std::string("UserCommands::AddUser:\nA user above the current user's level.");
  m_passwordFile.AddUser(m_passwordFile.NewUserRecord(entry.name, entry.password, accessLevel));
}

// Creates the user that takes root's place; Cancel is not accepted.
void UserCommands::CreateRootReplacement(int rootLevel) {
  for (;;) {
    std::optional<NewUserEntry> entry = m_host.ShowCreateUser(m_user.accessLevel, true);
    WipeOnExit<NewUserEntry> wipe{entry};
    if (!entry) {
      m_host.Info("A replacement for the \"root\" user must be created.");
      continue;
    }
    PwdUserRecord existing;
    if (m_passwordFile.FindUser(entry->name, existing, true)) {
      m_host.Info(kUserExists);
      continue;
    }
    bool cancelled = false;
    if (entry->name != usernames::kNull && !ConfirmPassword(entry->password, cancelled)) continue;
    AddUser(*entry, rootLevel);
    return;
  }
}

void UserCommands::ReplaceRootUser(bool atClose) {
  try {
    PwdUserRecord root;
    if (!m_passwordFile.FindUser(usernames::kRoot, root, true)) {
      // "root" is gone already (deleted by a user command): only the flag is left over.
      m_passwordFile.SetRootFlag(0);
      return;
    }
    if (m_passwordFile.CountUsers(root.accessLevel) <= 1) {
      // Only a user of root's level (or above) may create its replacement; anyone else keeps
      // "root" and the flag, and logs off or closes as usual.
      if (m_user.name.empty() || m_user.accessLevel < root.accessLevel) {
        if (atClose)
          m_host.Warning(
              "Could not create a top level user to replace the \"root\" user, as a top level "
              "user is not logged on. The Programmer will shut down.");
        return;
      }
      CreateRootReplacement(root.accessLevel);
    }
    m_passwordFile.DeleteUser(usernames::kRoot);
    m_passwordFile.SetRootFlag(0);
  } catch (const CPwdFileError&) {
    m_host.Warning(atClose
                       ? "Password file error. Unable to check for and/or remove \"root\" user. "
                         "The Programmer will be shut down immediately."
                       : "Password file error. Unable to check for and/or remove \"root\" user. "
                         "Log-off will regardless.");
  }
}

void UserCommands::ChangePassword() {
  if (m_user.name == usernames::kNull) {
    m_host.Info("The \"null\" user does not have a password.");
    return;
  }
  for (;;) {
    std::optional<PasswordChangeEntry> entry = m_host.ShowChangePassword();
    WipeOnExit<PasswordChangeEntry> wipe{entry};
    if (!entry) return;
    try {
      if (!entry->existingStorable ||
          !m_passwordFile.VerifyPassword(m_user.name, entry->existing)) {
        m_host.Info("Existing Password is incorrect.");
        continue;
      }
    } catch (const CPwdFileError& error) {
      m_host.Warning(error.Message());
      return;
    }
    std::optional<std::string> retyped = m_host.ShowConfirmPassword("New");
    WipeOnExit<std::string> wipeRetyped{retyped};
    if (!retyped) return;
    if (*retyped != entry->replacement) {
      m_host.Info("The Password was retyped incorrectly.");
      continue;
    }
    if (entry->existing.empty()) {
      m_host.Info("Existing Password is incorrect.");
      continue;
    }
    if (entry->replacement.empty()) {
      m_host.Info("Invalid password(s).");
      continue;
    }
    try {
      m_passwordFile.ChangePassword(m_user.name, entry->existing, entry->replacement);
    } catch (const CPwdFileError& error) {
      m_host.Warning(error.Message());
    }
    return;
  }
}

void UserCommands::CreateUser() {
  for (;;) {
    std::optional<NewUserEntry> entry = m_host.ShowCreateUser(m_user.accessLevel, false);
    WipeOnExit<NewUserEntry> wipe{entry};
    if (!entry) return;
    try {
      PwdUserRecord existing;
      if (m_passwordFile.FindUser(entry->name, existing, true)) {
        m_host.Info(kUserExists);
        continue;
      }
    } catch (const CPwdFileError& error) {
      m_host.Warning(error.Message());
      return;
    }
    if (entry->name != usernames::kNull) {
      bool cancelled = false;
      if (!ConfirmPassword(entry->password, cancelled)) {
        if (cancelled) return;
        continue;
      }
    }
    try {
      AddUser(*entry, entry->accessLevel);
    } catch (const CPwdFileError& error) {
      m_host.Warning(error.Message());
      return;
    }
    if (entry->accessLevel == 0) m_host.StartSaveAsUser();
    return;
  }
}

// Deleting "root" by hand leaves nothing to replace: the root flag goes with it.
void UserCommands::ClearRootFlagWithoutRoot() {
  PwdUserRecord root;
  if (m_passwordFile.GetRootFlag() && !m_passwordFile.FindUser(usernames::kRoot, root, true))
    m_passwordFile.SetRootFlag(0);
}

void UserCommands::DeleteUser() {
  try {
    std::vector<std::string> names;
    m_passwordFile.ListUsers(names, m_user.accessLevel, m_user.name);
    std::sort(names.begin(), names.end());
    const std::optional<std::string> chosen = m_host.ShowDeleteUser(names, m_user.name);
    if (!chosen) return;
    m_passwordFile.DeleteUser(*chosen);
    if (*chosen == usernames::kRoot) ClearRootFlagWithoutRoot();
  } catch (const CPwdFileError& error) {
    m_host.Warning(error.Message());
  }
}
