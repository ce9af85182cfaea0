#include "platform/CodePage.h"

#include <array>

namespace platform {
namespace {

// Upper half of Windows-1251, 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> kCp1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// ISO 8859-5 keeps the first 161 characters; its upper half is Unicode's Cyrillic block
// U+0400 to U+045F in order, except that the block's U+0400, U+040D, U+0450 and U+045D give their
// places to the soft hyphen (0xAD), the numero sign (0xF0) and the section sign (0xFD).
constexpr unsigned char kIso8859_5SoftHyphen = 0xAD, kIso8859_5Numero = 0xF0,
                        kIso8859_5Section = 0xFD;

char16_t Iso8859_5ToUnicode(unsigned char byte) {
  if (byte <= 0xA0) return byte;
  if (byte == kIso8859_5SoftHyphen) return 0x00AD;
  if (byte == kIso8859_5Numero) return 0x2116;
  if (byte == kIso8859_5Section) return 0x00A7;
  return static_cast<char16_t>(0x0400 + (byte - 0xA0));
}

std::optional<unsigned char> UnicodeToIso8859_5(char16_t ch) {
  if (ch <= 0xA0) return static_cast<unsigned char>(ch);
  if (ch == 0x00AD) return kIso8859_5SoftHyphen;
  if (ch == 0x2116) return kIso8859_5Numero;
  if (ch == 0x00A7) return kIso8859_5Section;
  if (ch < 0x0401 || ch > 0x045F || ch == 0x040D || ch == 0x0450 || ch == 0x045D)
    return std::nullopt;
  return static_cast<unsigned char>(0xA0 + (ch - 0x0400));
}

void AppendUtf8(std::string& out, char16_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Decodes one UTF-8 sequence starting at `pos`; returns U+FFFD for malformed input or code
// points outside the basic plane, which UCS-2 cannot hold.
char16_t NextUtf8(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return cp > 0xFFFF ? char16_t{0xFFFD} : static_cast<char16_t>(cp);
}

}  // namespace

char16_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
  return kCp1251Upper[byte - 0x80];
}

std::optional<unsigned char> UnicodeToCp1251(char16_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  if (ch >= 0x0410 && ch <= 0x044F) return static_cast<unsigned char>(0xC0 + (ch - 0x0410));
  for (size_t i = 0; i < kCp1251Upper.size(); ++i) {
    if (kCp1251Upper[i] == ch) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

char16_t ByteToUnicode(unsigned char byte, CodePage page) {
  switch (page) {
    case CodePage::Windows1251:
      return Cp1251ToUnicode(byte);
    case CodePage::Iso8859_5:
      return Iso8859_5ToUnicode(byte);
    case CodePage::Latin1:
      break;
  }
  return byte;
}

std::optional<unsigned char> UnicodeToByte(char16_t ch, CodePage page) {
  switch (page) {
    case CodePage::Windows1251:
      return UnicodeToCp1251(ch);
    case CodePage::Iso8859_5:
      return UnicodeToIso8859_5(ch);
    case CodePage::Latin1:
      break;
  }
  if (ch > 0xFF) return std::nullopt;
  return static_cast<unsigned char>(ch);
}

std::u16string ToUcs2(std::string_view text, CodePage page) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += ByteToUnicode(static_cast<unsigned char>(c), page);
  return out;
}

std::string FromUcs2(std::u16string_view text, CodePage page, char replacement, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  bool lost = false;
  for (char16_t ch : text) {
    if (auto b = UnicodeToByte(ch, page)) {
      out += static_cast<char>(*b);
    } else {
      out += replacement;
      lost = true;
    }
  }
  if (lossy) *lossy = lost;
  return out;
}

std::u16string CharactersNotIn(std::u16string_view text, CodePage page) {
  std::u16string missing;
  for (char16_t ch : text)
    if (!UnicodeToByte(ch, page) && missing.find(ch) == std::u16string::npos) missing += ch;
  return missing;
}

std::string Ucs2ToEitherCodePage(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    std::optional<unsigned char> byte = UnicodeToCp1251(ch);
    if (!byte) byte = UnicodeToByte(ch, CodePage::Latin1);
    out += static_cast<char>(byte.value_or('?'));
  }
  return out;
}

std::u16string Cp1251ToUcs2(std::string_view text) { return ToUcs2(text, CodePage::Windows1251); }

std::string Ucs2ToCp1251(std::u16string_view text, char replacement, bool* lossy) {
  return FromUcs2(text, CodePage::Windows1251, replacement, lossy);
}

std::string Ucs2ToBytes(std::u16string_view text, ByteOrder order) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t ch : text) {
    const auto hi = static_cast<char>(ch >> 8), lo = static_cast<char>(ch & 0xFF);
    if (order == ByteOrder::BigEndian) {
      out += hi;
      out += lo;
    } else {
      out += lo;
      out += hi;
    }
  }
  return out;
}

std::u16string Ucs2FromBytes(std::string_view bytes, ByteOrder order) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    out += order == ByteOrder::BigEndian ? static_cast<char16_t>(a << 8 | b)
                                         : static_cast<char16_t>(b << 8 | a);
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Ucs2ToUtf8(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8, char replacement, bool* lossy) {
  std::u16string wide;
  for (size_t pos = 0; pos < utf8.size();) wide += NextUtf8(utf8, pos);
  return Ucs2ToCp1251(wide, replacement, lossy);
}

}  // namespace platform
