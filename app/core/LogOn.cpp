/*
 * Decides a log-on against the password file. Attempt calls Admit and turns a password-file error
 * into text for the user, while Refuse gives the failed outcome without consulting the file. Both
 * wipe the caller's password, and an invalid log-on waits through m_pause.
 */
#include "app/core/LogOn.h"

#include "app/core/PasswordFile.h"
#include "app/core/UserNames.h"

LogOnChecker::LogOnChecker(CPasswordFile& passwordFile, Pause pause)
    : m_passwordFile(passwordFile), m_pause(std::move(pause)) {}

// "null" logs on only at a Service installation and only without a password.
bool LogOnChecker::NullUserAllowed(std::string_view password) {
  if (!password.empty()) return false;
  try {
    return m_passwordFile.GetInstallationLevel() == kInstallService;
  } catch (const CPwdFileError&) {
    // For this name an unreadable file therefore gives Invalid, not FileError.
    return false;
  }
}

bool LogOnChecker::Admit(std::string_view name, std::string& password, CLogonInfo& user) {
  // The destructor wipes the password on every way out, an exception from FindUser included.
  struct WipeOnExit {
    std::string& text;
    ~WipeOnExit() { pwdhash::Wipe(text); }
  } wipe{password};
  const bool mayTry =
      !name.empty() && (name == usernames::kNull ? NullUserAllowed(password) : !password.empty());
  PwdUserRecord record;
  if (mayTry && m_passwordFile.FindUser(name, record, true) &&
      pwdhash::Verify(password, record.password)) {
    user.name = record.Name();
    user.accessLevel = record.accessLevel;
    return true;
  }
  // A missing name, an unknown user and a wrong password all end here, with the same wait and
  // result.
  m_pause(kFailureDelay);
  return false;
}

LogOnOutcome LogOnChecker::Refuse(std::string& password) {
  pwdhash::Wipe(password);
  m_pause(kFailureDelay);
  return {};
}

LogOnOutcome LogOnChecker::Attempt(std::string_view name, std::string& password, CLogonInfo& user) {
  LogOnOutcome outcome;
  try {
    outcome.result = Admit(name, password, user) ? LogOnResult::Success : LogOnResult::Invalid;
  } catch (const CPwdFileError& error) {
    outcome.result = LogOnResult::FileError;
    outcome.criticalText = error.Message() + "\nThe Programmer will be shut down.";
    // Code 1 is thrown when the master password file cannot be opened.
    if (error.Code() == 1) outcome.criticalText += "\nPlease reinstall the Programmer.";
  }
  return outcome;
}
