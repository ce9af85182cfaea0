/*
 * Converts text between the 8-bit code pages, UTF-16 and UTF-8, and names letters for messages.
 * Widening a byte goes through ByteToUnicode, which picks the code page's mapping. Narrowing goes
 * through Narrow, which joins surrogate pairs with NextLetter, asks a caller-supplied function for
 * each letter's unit and records the letters refused. The UTF-8 functions work a whole letter at a
 * time through AppendUtf8 and NextUtf8. The functions share only constant tables, so calls need no
 * particular order.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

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

// The three exceptions must be tested before the offset is applied, or 0xAD would come out as
// U+040D. An ordinary byte such as 0xB6 gives 0x0400 + 0x16 = U+0416.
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
  // The offset alone would send these four block characters to bytes that mean something else:
  // U+0400 to 0xA0, the no-break space, and U+040D to 0xAD, the soft hyphen.
  if (ch < 0x0401 || ch > 0x045F || ch == 0x040D || ch == 0x0450 || ch == 0x045D)
    return std::nullopt;
  return static_cast<unsigned char>(0xA0 + (ch - 0x0400));
}

// Appends one letter in the shortest form that holds it, six bits to each continuation byte.
// U+0416 takes two bytes: 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 = 0x96.
void AppendUtf8(std::string& out, char32_t letter) {
  if (letter < 0x80) {
    out += static_cast<char>(letter);
  } else if (letter < 0x800) {
    out += static_cast<char>(0xC0 | (letter >> 6));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else if (letter < 0x10000) {
    out += static_cast<char>(0xE0 | (letter >> 12));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (letter >> 18));
    out += static_cast<char>(0x80 | ((letter >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((letter >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (letter & 0x3F));
  }
}

// Decodes one UTF-8 sequence starting at `pos`; U+FFFD for a malformed one (a stray or missing
// continuation byte, an overlong form, a surrogate, a number beyond U+10FFFF), which takes its
// lead byte alone.
char32_t NextUtf8(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  // The number of continuation bytes the lead byte calls for; -1 marks 0x80 to 0xBF, which cannot
  // start a sequence.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // The length is checked before any continuation byte is read, so a sequence cut off by the end
  // of the text is never read past it.
  if (extra < 0 || pos + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  // Keeps only the lead's number bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t letter = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    letter = (letter << 6) | (next & 0x3F);
  }
  // The smallest number that needs each count of continuation bytes, indexed by `extra`. The bytes
  // C0 80 decode to 0, which is below 0x80, and so are refused as overlong.
  constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
  if (letter < kShortest[extra] || letter > 0x10FFFF || (letter >= 0xD800 && letter <= 0xDFFF))
    return 0xFFFD;
  // The position passes the continuation bytes only once the sequence has proved good; after a
  // failure decoding resumes at the byte behind the lead.
  pos += static_cast<size_t>(extra);
  return letter;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The letter at `at` of a UTF-16 text: a surrogate pair as the letter it stands for, any other
// unit as itself.
char32_t NextLetter(std::u16string_view text, size_t& at) {
  const char32_t unit = text[at++];
  // A high half at the very end of the text has no partner to read and is returned as itself. For
  // D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = U+1F600.
  if (IsHighSurrogate(unit) && at < text.size() && IsLowSurrogate(text[at]))
    return 0x10000 + ((unit - 0xD800) << 10) + (text[at++] - 0xDC00);
  return unit;
}

// Every letter of `text` that `keep` gives a unit of `Text` for, the rest '?' and named.
template <class Text, class Keep>
Narrowed<Text> Narrow(std::u16string_view text, Keep keep) {
  Narrowed<Text> out;
  // A letter gives one unit of output, so the result is never longer than the input; a refused
  // surrogate pair becomes a single '?'.
  out.text.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const char32_t letter = NextLetter(text, at);
    if (const auto unit = keep(letter)) {
      out.text += *unit;
      continue;
    }
    out.text += '?';
    if (out.notKept.find(letter) == std::u32string::npos) out.notKept += letter;
  }
  return out;
}

// A letter as a byte of the code page, or nothing when the code page lacks it.
std::optional<char> ByteOf(char32_t letter, CodePage page) {
  // Must come before the cast to 16 bits, which would turn U+10416 into U+0416 and keep the wrong
  // letter.
  if (letter > 0xFFFF) return std::nullopt;
  const std::optional<unsigned char> byte = UnicodeToByte(static_cast<char16_t>(letter), page);
  if (!byte) return std::nullopt;
  return static_cast<char>(*byte);
}

}  // namespace

char16_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
  // Only 0x80 to 0xBF get this far, which matches the table's 64 entries.
  return kCp1251Upper[byte - 0x80];
}

std::optional<unsigned char> UnicodeToCp1251(char16_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  if (ch >= 0x0410 && ch <= 0x044F) return static_cast<unsigned char>(0xC0 + (ch - 0x0410));
  // Searches the table backwards from character to byte: U+0401 stands at index 40, so its byte is
  // 0x80 + 40 = 0xA8.
  for (size_t i = 0; i < kCp1251Upper.size(); ++i) {
    if (kCp1251Upper[i] == ch) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

const char* CodePageName(CodePage page) {
  switch (page) {
    case CodePage::Windows1251:
      return "Windows-1251";
    case CodePage::Latin1:
      return "Latin 1";
    case CodePage::Iso8859_5:
      return "ISO 8859-5";
  }
  return "";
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
  // Latin 1 needs no table, since its byte value is the character number.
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

Narrowed<std::string> ToCodePage(std::u16string_view text, CodePage page) {
  return Narrow<std::string>(text, [page](char32_t letter) { return ByteOf(letter, page); });
}

Narrowed<std::u16string> ToUcs2Characters(std::u16string_view text) {
  return Narrow<std::u16string>(text, [](char32_t letter) -> std::optional<char16_t> {
    // Pairs have already been joined by NextLetter, so a surrogate seen here is a half without its
    // partner.
    if (letter > 0xFFFF || IsHighSurrogate(letter) || IsLowSurrogate(letter)) return std::nullopt;
    return static_cast<char16_t>(letter);
  });
}

Narrowed<std::string> ToEitherCodePage(std::u16string_view text) {
  return Narrow<std::string>(text, [](char32_t letter) {
    // Letters from the two code pages can share a byte: U+0416 becomes 0xC6 through Windows-1251,
    // and U+00C6 becomes 0xC6 through Latin 1.
    const std::optional<char> byte = ByteOf(letter, CodePage::Windows1251);
    return byte ? byte : ByteOf(letter, CodePage::Latin1);
  });
}

std::u32string Utf16Letters(std::u16string_view text) {
  std::u32string letters;
  for (size_t at = 0; at < text.size();) letters += NextLetter(text, at);
  return letters;
}

std::string LetterNumber(char32_t letter) {
  // Room for "U+", the eight hex digits a 32-bit number can need, and the terminator.
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(letter));
  return number;
}

bool IsShownAlone(char32_t letter) {
  struct Range {
    char32_t first, last;
  };
  // Controls, spaces, format characters, combining marks, surrogates and noncharacters.
  constexpr Range kNotShown[] = {
      {0x0000, 0x001F}, {0x007F, 0x00A0},   {0x00AD, 0x00AD},       {0x0300, 0x036F},
      {0x0483, 0x0489}, {0x0591, 0x05BD},   {0x0610, 0x061A},       {0x064B, 0x065F},
      {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x2000, 0x200F},       {0x2028, 0x202F},
      {0x205F, 0x206F}, {0x20D0, 0x20FF},   {0x3000, 0x3000},       {0xD800, 0xDFFF},
      {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},       {0xFFF9, 0xFFFB},
      {0xFFFE, 0xFFFF}, {0xE0000, 0xE0FFF}, {0x110000, 0xFFFFFFFF},
  };
  // Both ends of a range count as inside it. The last range takes in everything above U+10FFFF, so
  // NamedLetterUtf8 never passes such a number to AppendUtf8.
  return std::none_of(std::begin(kNotShown), std::end(kNotShown), [letter](const Range& range) {
    return letter >= range.first && letter <= range.last;
  });
}

std::string NamedLetterUtf8(char32_t letter) {
  if (!IsShownAlone(letter)) return LetterNumber(letter);
  std::string shown;
  AppendUtf8(shown, letter);
  return shown + " (" + LetterNumber(letter) + ")";
}

std::string NamedLettersUtf8(std::u32string_view letters) {
  std::string named;
  for (char32_t letter : letters) named += (named.empty() ? "" : ", ") + NamedLetterUtf8(letter);
  return named;
}

std::u16string Cp1251ToUcs2(std::string_view text) { return ToUcs2(text, CodePage::Windows1251); }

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
  // Testing i + 1 rather than size() - 1 keeps empty input from wrapping round. Of five bytes, two
  // pairs are read.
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
  // Two bytes suit Cyrillic letters; a few characters, such as U+20AC, need three, and the string
  // then grows as required.
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) AppendUtf8(out, NextLetter(text, at));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  for (size_t pos = 0; pos < utf8.size();) {
    // NextUtf8 moves on by at least one byte even when it fails, so the loop always ends.
    const char32_t letter = NextUtf8(utf8, pos);
    if (letter < 0x10000) {
      out += static_cast<char16_t>(letter);
    } else {
      // Splits the 20 bits above 0x10000 into halves: U+1F600 leaves 0xF600, giving D800 + 3D and
      // DC00 + 200.
      out += static_cast<char16_t>(0xD800 + ((letter - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((letter - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace platform
