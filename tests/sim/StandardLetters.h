#pragma once
// Which letter a byte is in a code page, by the standard's own definition as the C library's
// iconv knows it: a view of the code pages that shares nothing with the program's tables, for
// the checks that compare what a radio shows with what the user typed.
//
// Code pages are named as iconv names them: "CP1251", "ISO-8859-1", "ISO-8859-5".

#include <iconv.h>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace standard {

namespace detail {

// One conversion of `in` from `from` to `to`; nothing when a byte sequence has no counterpart.
inline std::optional<std::string> Convert(const char* from, const char* to, std::string in) {
  iconv_t conversion = iconv_open(to, from);
  if (conversion == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv knows no conversion from ") + from + " to " + to);
  std::string out(4 * in.size() + 4, '\0');
  char* source = in.data();
  std::size_t sourceLeft = in.size();
  char* target = out.data();
  std::size_t targetLeft = out.size();
  const std::size_t result = iconv(conversion, &source, &sourceLeft, &target, &targetLeft);
  iconv_close(conversion);
  if (result == static_cast<std::size_t>(-1) || result > 0) return std::nullopt;  // or replaced
  out.resize(out.size() - targetLeft);
  return out;
}

}  // namespace detail

// The letter of every byte of `codePage`, asked of iconv once per code page.
using LetterTable = std::array<std::optional<char16_t>, 256>;
inline const LetterTable& Table(const char* codePage) {
  static std::map<std::string, LetterTable> tables;
  auto [found, added] = tables.try_emplace(codePage);
  if (!added) return found->second;
  for (int byte = 0; byte < 256; ++byte) {
    const auto wide = detail::Convert(codePage, "UCS-2BE", std::string(1, static_cast<char>(byte)));
    if (wide && wide->size() == 2)
      found->second[static_cast<std::size_t>(byte)] = static_cast<char16_t>(
          static_cast<unsigned char>((*wide)[0]) << 8 | static_cast<unsigned char>((*wide)[1]));
  }
  return found->second;
}

// The letter `byte` is in `codePage`; nothing for a byte the code page leaves unassigned.
inline std::optional<char16_t> Letter(const char* codePage, unsigned char byte) {
  return Table(codePage)[byte];
}

// The byte of `letter` in `codePage`; nothing when the code page has no such letter.
inline std::optional<unsigned char> Byte(const char* codePage, char16_t letter) {
  const LetterTable& table = Table(codePage);
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    if (table[byte] == letter) return static_cast<unsigned char>(byte);
  return std::nullopt;
}

// The letters of a text of `codePage`; U+FFFD stands for a byte the code page leaves unassigned.
inline std::u16string Letters(const char* codePage, std::string_view bytes) {
  std::u16string letters;
  for (char byte : bytes)
    letters += Letter(codePage, static_cast<unsigned char>(byte)).value_or(u'\uFFFD');
  return letters;
}

// The characters of big-endian UCS-2 bytes, up to the first zero character.
inline std::u16string Ucs2Letters(std::string_view bytes) {
  std::u16string letters;
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto letter = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                              static_cast<unsigned char>(bytes[at + 1]));
    if (letter == 0) break;
    letters += letter;
  }
  return letters;
}

}  // namespace standard
