/*
 * Text enters QString through UTF-8 and leaves it through UTF-16, QString's own form.
 */
#include "app/UserText.h"

QString FromUserText(std::string_view text) {
  return QString::fromStdString(platform::Cp1251ToUtf8(text));
}

platform::Narrowed<std::string> ToUserText(const QString& text) {
  return platform::ToCodePage(text.toStdU16String(), platform::CodePage::Windows1251);
}
