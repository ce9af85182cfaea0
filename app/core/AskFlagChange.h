#pragma once
// Whether an existing password file asks for a password at start-up: at a Service or
// Engineering installation that asks for none, /D runs without a log-on, and an Engineering
// installation starts at level 3 without one. Only a user who may log on there at the
// installation's level or above changes it, as the first Engineering log-on clears it; the
// file keeps its users and is replaced whole.

#include <string>
#include <string_view>

#include "app/core/LogOn.h"

class CPasswordFile;

enum class AskFlagChange {
  Changed,    // the file now asks, or no longer asks, for a password
  Unchanged,  // it already did as asked; nothing was written
  Refused,    // not a user of the installation's level with that password; nothing was written
};

// Logs `name` on with `password` (wiped in any case) as the log-on dialog does, then sets the ask
// flag to `ask`. A failed log-on waits through `pause` first. Password-file errors pass on as
// CPwdFileError, with the file as it was.
AskFlagChange ChangeAskFlag(CPasswordFile& file, std::string_view name, std::string& password,
                            bool ask, LogOnChecker::Pause pause);
