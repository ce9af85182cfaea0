#pragma once
// User names and passwords at the widget boundary. They are kept in Windows-1251 whatever the
// open customisation's code page, as the password file holds them, so that a name reads the
// same in the user dialogs, the log-on and a printout.

#include <QString>
#include <string>
#include <string_view>

QString FromUserText(std::string_view text);
// Characters Windows-1251 cannot hold become '?'.
std::string ToUserText(const QString& text);
