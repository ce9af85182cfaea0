/*
 * Converts between the program's 8-bit text and QString, asking the installed source for the code
 * page at each conversion, so that a change of customisation takes effect without a call here.
 * Message text may mix two encodings: its runs of whole UTF-8 go through the file-name decoder,
 * the rest through the code page.
 */
#include "platform/qt/ProgramText.h"

#include <QFile>

namespace platform::qt {

namespace {

std::function<platform::CodePage()>& CodePageSource() {
  static std::function<platform::CodePage()> source;
  return source;
}

// Well-formed UTF-8 throughout: each lead byte followed by as many continuation bytes as it
// announces, with no overlong form, surrogate or code point beyond U+10FFFF.
bool IsWholeUtf8(std::string_view bytes) {
  // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
  const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned char lead = byteAt(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // The second byte alone rules out the bad forms: E0 80 would be overlong, ED A0 a surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end is refused,
    // not read past.
    if (at + length > bytes.size()) return false;
    for (std::size_t next = 1; next < length; ++next) {
      const unsigned char byte = byteAt(at + next);
      if (next == 1 ? (byte < low || byte > high) : (byte < 0x80 || byte > 0xBF)) return false;
    }
    at += length;
  }
  return true;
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

platform::Narrowed<std::string> ToProgramText(const QString& text) {
  return platform::ToCodePage(text.toStdU16String(), ProgramCodePage());
}

QString FromMessageText(std::string_view text) {
  QString shown;
  // Start of the text not yet appended. A run that is not UTF-8 stays in it and is converted
  // together with the ASCII around it.
  std::size_t plainStart = 0;
  const auto isAscii = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) < 0x80; };
  for (std::size_t at = 0; at < text.size();) {
    if (isAscii(at)) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !isAscii(end)) ++end;
    const std::string_view run = text.substr(at, end - at);
    // "Да" in Windows-1251 is C4 E0; E0 is no continuation byte, so that run stays program text.
    if (IsWholeUtf8(run)) {
      shown += FromProgramText(text.substr(plainStart, at - plainStart));
      shown += FromNativePath(run);
      plainStart = end;
    }
    at = end;
  }
  return shown + FromProgramText(text.substr(plainStart));
}

std::string ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString FromNativePath(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace platform::qt
