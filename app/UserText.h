#pragma once
// User names and passwords at the widget boundary. They are kept in Windows-1251 whatever the
// open customisation's code page, as the password file holds them, so that a name reads the
// same in the user dialogs, the log-on and a printout.

#include <QString>
#include <string>
#include <string_view>

#include "platform/CodePage.h"

QString FromUserText(std::string_view text);
// The text in Windows-1251 through the one conversion into a narrower form: each letter the
// password file cannot store is '?' and named in `notKept`. A name or password that holds one is
// refused, and a log-on with one matches no user: two passwords never match because both lost
// their letters.
[[nodiscard]] platform::Narrowed<std::string> ToUserText(const QString& text);
