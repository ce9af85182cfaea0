/*
 * Sets a password file's ask flag once the user has passed the log-on check and the level test,
 * and writes nothing when the flag already has the wanted value.
 */
#include "app/core/AskFlagChange.h"

#include "app/core/LogonInfo.h"
#include "app/core/PasswordFile.h"

AskFlagChange ChangeAskFlag(CPasswordFile& file, std::string_view name, std::string& password,
                            bool ask, LogOnChecker::Pause pause) {
  CLogonInfo user;
  if (!LogOnChecker(file, std::move(pause)).Admit(name, password, user))
    return AskFlagChange::Refused;
  const PwdFileHeader header = file.GetHeader();
  // An equal level is enough: at installation level 2, users of level 2 and 3 pass and level 1 is
  // refused.
  if (user.accessLevel < header.installationLevel) return AskFlagChange::Refused;
  const int flag = ask ? 1 : 0;
  if (header.askFlag == flag) return AskFlagChange::Unchanged;
  file.SetAskFlag(flag);
  return AskFlagChange::Changed;
}
