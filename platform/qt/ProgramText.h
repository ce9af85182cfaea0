#pragma once
// The program's 8-bit text (Windows-1251) at the widget boundary.

#include <QString>
#include <string>
#include <string_view>

namespace platform::qt {

QString FromProgramText(std::string_view text);

// Characters Windows-1251 cannot hold become '?'.
std::string ToProgramText(const QString& text);

}  // namespace platform::qt
