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

// The code page's name as a message gives it: "Windows-1251", "Latin 1", "ISO 8859-5".
const char* CodePageName(CodePage page);

// A byte of the code page as its UCS-2 character; every byte has one.
char16_t ByteToUnicode(unsigned char byte, CodePage page);
// A UCS-2 character as a byte of the code page, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToByte(char16_t ch, CodePage page);
std::u16string ToUcs2(std::string_view text, CodePage page);

// A text taken into a narrower form, and the letters that form could not keep. Each letter it
// lacks is '?' in `text` and named once in `notKept`, in the order the letters first come, as a
// whole Unicode letter: a surrogate pair is the one letter beyond U+FFFF it stands for, and a
// surrogate half without its partner stands for itself.
template <class Text>
struct Narrowed {
  Text text;
  std::u32string notKept;
  bool IsWhole() const { return notKept.empty(); }
};

// The one conversion of a text (UTF-16, as a window, a file or a radio gives it) into a code
// page. A caller that keeps the text refuses, or tells the user of, every letter not kept.
Narrowed<std::string> ToCodePage(std::u16string_view text, CodePage page);
// The same into 16-bit characters as a UCS-2 radio or file takes them: every letter of the
// basic plane but the surrogate halves.
Narrowed<std::u16string> ToUcs2Characters(std::u16string_view text);
// The same into the bytes of whichever of Windows-1251 and Latin 1 holds each letter
// (Windows-1251 first). The two code pages put every letter both hold at the same byte, so a text
// written from the bytes of either reads back as those bytes. Only for texts that are bytes
// whatever code page wrote them, never for a customisation's letters, which are read in their
// own character set's code page.
Narrowed<std::string> ToEitherCodePage(std::u16string_view text);

// The letters of a UTF-16 text: a surrogate pair as the letter it stands for, any other unit
// (a surrogate half without its partner among them) as itself.
std::u32string Utf16Letters(std::u16string_view text);

// The letter's Unicode number, "U+0416" or "U+1F600".
std::string LetterNumber(char32_t letter);
// Whether a message may show the letter itself beside its number: not a control or format
// character, a space other than the blank, a combining mark, a surrogate half or a noncharacter,
// which would show as nothing or as part of another letter.
bool IsShownAlone(char32_t letter);
// "Ω (U+03A9)" in UTF-8 for a message box, which shows every letter; the number alone for a
// letter not shown alone.
std::string NamedLetterUtf8(char32_t letter);
// Each letter named so, separated by ", ".
std::string NamedLettersUtf8(std::u32string_view letters);

// Windows-1251 byte to its UCS-2 character. Every byte has one (0x98, unassigned in the code
// page, maps to U+0098 as Windows does) so the conversion is lossless.
char16_t Cp1251ToUnicode(unsigned char byte);

// UCS-2 character to its Windows-1251 byte, or nothing when the code page cannot hold it.
std::optional<unsigned char> UnicodeToCp1251(char16_t ch);

std::u16string Cp1251ToUcs2(std::string_view text);

// UCS-2 text as bytes in the given order, and back. An odd trailing byte is ignored.
std::string Ucs2ToBytes(std::u16string_view text, ByteOrder order);
std::u16string Ucs2FromBytes(std::string_view bytes, ByteOrder order);

// UTF-8 (for the user interface and the terminal) from Windows-1251 and from UTF-16, and UTF-8
// as UTF-16 (a malformed sequence is U+FFFD).
std::string Cp1251ToUtf8(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace platform
