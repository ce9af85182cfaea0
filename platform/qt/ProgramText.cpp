#include "platform/qt/ProgramText.h"

#include "platform/CodePage.h"

namespace platform::qt {

QString FromProgramText(std::string_view text) {
  return QString::fromStdU16String(platform::Cp1251ToUcs2(text));
}

std::string ToProgramText(const QString& text) {
  return platform::Ucs2ToCp1251(text.toStdU16String());
}

}  // namespace platform::qt
