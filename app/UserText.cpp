#include "app/UserText.h"

#include "platform/CodePage.h"

QString FromUserText(std::string_view text) {
  return QString::fromStdString(platform::Cp1251ToUtf8(text));
}

std::string ToUserText(const QString& text) { return platform::Utf8ToCp1251(text.toStdString()); }
