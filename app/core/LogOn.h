#pragma once
// The decision of the log-on dialog's OK button: who may log on with which password.

#include "app/core/LogonInfo.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class CPasswordFile;

enum class LogOnResult {
  Success,    // the user is set; the dialog goes on to reset the document
  Invalid,    // show kInvalidLogOnText, empty both fields, keep the dialog open
  FileError,  // show the Critical `criticalText`, end the dialog with Exit
};

struct LogOnOutcome {
  LogOnResult result = LogOnResult::Invalid;
  std::string criticalText;
};

class LogOnChecker {
 public:
  static constexpr const char* kInvalidLogOnText = "Invalid log on.";
  // A failed log-on waits this long before the next try, to slow down guessing.
  static constexpr std::chrono::milliseconds kFailureDelay{1000};

  using Pause = std::function<void(std::chrono::milliseconds)>;

  LogOnChecker(CPasswordFile& passwordFile, Pause pause);

  // Checks a typed name and password; on success fills `user`. The password text is wiped.
  LogOnOutcome Attempt(std::string_view name, std::string& password, CLogonInfo& user);
  // A typed name or password that holds a letter the password file cannot store matches no
  // user: Invalid, after the wait of a failed log-on. The password text is wiped.
  LogOnOutcome Refuse(std::string& password);
  // The same check for callers that report a password-file error their own way: true fills
  // `user`; false has waited kFailureDelay; a CPwdFileError passes on. The password is wiped.
  bool Admit(std::string_view name, std::string& password, CLogonInfo& user);

 private:
  bool NullUserAllowed(std::string_view password);

  CPasswordFile& m_passwordFile;
  Pause m_pause;
};
