#include "platform/qt/ProgramText.h"

#include <QFile>

namespace platform::qt {

namespace {

std::function<platform::CodePage()>& CodePageSource() {
  static std::function<platform::CodePage()> source;
  return source;
}

}  // namespace

void SetProgramCodePage(std::function<platform::CodePage()> current) {
  CodePageSource() = std::move(current);
}

platform::CodePage ProgramCodePage() {
  return CodePageSource() ? CodePageSource()() : platform::CodePage::Windows1251;
}

QString FromProgramText(std::string_view text) {
  return QString::fromStdU16String(platform::ToUcs2(text, ProgramCodePage()));
}

std::string ToProgramText(const QString& text) {
  return platform::FromUcs2(text.toStdU16String(), ProgramCodePage());
}

std::string ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromNativePath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace platform::qt
