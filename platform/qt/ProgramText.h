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

// Characters the code page cannot hold become '?'.
std::string ToProgramText(const QString& text);

// File names are the desktop's own (UTF-8 on Linux), whatever the customisation's code page, so
// that a name typed in a file dialog names the file the program then opens or writes.
std::string ToNativePath(const QString& path);
QString FromNativePath(std::string_view path);

}  // namespace platform::qt
