#pragma once
// The program's 8-bit text is Windows-1251, or ISO 8859-1 (Latin 1) for the texts of a Latin 1
// customisation; its 16-bit text is UCS-2. A Cyrillic radio keeps its 8-bit texts in ISO 8859-5.
// These tables are the program's one account of which letter a byte is in each code page; they
// are our own so that results never depend on the machine's locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ByteOrder { LittleEndian, BigEndian };

// The 8-bit code pages of the program's and the radio's texts. Latin 1's bytes are the first 256
// UCS-2 characters, as a radio shows the bytes of a Latin 1 text.
enum class CodePage { Windows1251, Latin1, Iso8859_5 };

// A byte of the code page as its UCS-2 character; every byte has one.
char16_t ByteToUnicode(unsigned char byte, CodePage page);
// A UCS-2 character as a byte of the code page, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToByte(char16_t ch, CodePage page);
std::u16string ToUcs2(std::string_view text, CodePage page);
// Characters the code page cannot hold become `replacement`; `lossy`, when given, reports
// whether any did.
std::string FromUcs2(std::u16string_view text, CodePage page, char replacement = '?',
                     bool* lossy = nullptr);
// The characters of `text` that the code page cannot hold, each once, in the order they come;
// empty when it holds them all.
std::u16string CharactersNotIn(std::u16string_view text, CodePage page);

// A 16-bit text that was written from bytes of either code page, read back as those bytes: each
// character as its Windows-1251 byte, else its Latin 1 byte; '?' for one neither holds. The two
// code pages put every character both hold at the same byte, so a text written in either reads
// back as its own bytes. Only for texts that are bytes whatever code page wrote them, never for
// a customisation's letters, which are read in their own character set's code page.
std::string Ucs2ToEitherCodePage(std::u16string_view text);

// Windows-1251 byte to its UCS-2 character. Every byte has one (0x98, unassigned in the code
// page, maps to U+0098 as Windows does) so the conversion is lossless.
char16_t Cp1251ToUnicode(unsigned char byte);

// UCS-2 character to its Windows-1251 byte, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToCp1251(char16_t ch);

std::u16string Cp1251ToUcs2(std::string_view text);

// Converts to Windows-1251; characters the code page cannot hold become `replacement` and
// `lossy`, when given, reports whether any did.
std::string Ucs2ToCp1251(std::u16string_view text, char replacement = '?', bool* lossy = nullptr);

// UCS-2 text as bytes in the given order, and back. An odd trailing byte is ignored.
std::string Ucs2ToBytes(std::u16string_view text, ByteOrder order);
std::u16string Ucs2FromBytes(std::string_view bytes, ByteOrder order);

// UTF-8 (for the user interface and the terminal) to and from Windows-1251.
std::string Cp1251ToUtf8(std::string_view text);
std::string Ucs2ToUtf8(std::u16string_view text);
std::string Utf8ToCp1251(std::string_view utf8, char replacement = '?', bool* lossy = nullptr);

}  // namespace platform
