#pragma once
// The next user logs on: the Log On dialog that a script meets next is answered with a name and
// a password once it can be (its OK button waits a while after a failed try).

#include <QPushButton>
#include <string>

#include "DialogScript.h"
#include "app/LogOnDialog.h"

inline void LogOnWhenAsked(DialogScript& script, std::string name, std::string password) {
  script.ThenWhen<CLogOnDialog>([=](CLogOnDialog& dialog) {
    if (!dialog.OkButton()->isEnabled()) return false;
    dialog.UserNameEdit()->setText(QString::fromStdString(name));
    dialog.PasswordEdit()->setText(QString::fromStdString(password));
    dialog.OkButton()->click();
    return true;
  });
}
