#pragma once
// The program's 8-bit text at the widget boundary. Its code page is that of the open
// customisation's texts, which the editing layer names; Windows-1251 while none does.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/CodePage.h"

namespace platform::qt {

// `current` answers the code page at each conversion; an empty function restores Windows-1251.
void SetProgramCodePage(std::function<platform::CodePage()> current);
platform::CodePage ProgramCodePage();

QString FromProgramText(std::string_view text);

// The text in the code page, through the one conversion into a narrower form: each letter the
// code page cannot hold is '?' and named in `notKept`, which the caller refuses or tells.
[[nodiscard]] platform::Narrowed<std::string> ToProgramText(const QString& text);

// A message's text: program text that may name files. A path keeps the desktop's bytes (UTF-8),
// which the code page would show as other letters, so each run of non-ASCII bytes that is whole
// UTF-8 is shown as the desktop shows a file name, and the rest as program text. Letters of
// either code page practically never form such a run (a Cyrillic or Latin 1 letter is no UTF-8
// continuation byte). For display only: a widget that edits text uses FromProgramText.
QString FromMessageText(std::string_view text);

// File names are the desktop's own (UTF-8 on Linux), whatever the customisation's code page, so
// that a name typed in a file dialog names the file the program then opens or writes.
std::string ToNativePath(const QString& path);
QString FromNativePath(std::string_view path);

}  // namespace platform::qt
