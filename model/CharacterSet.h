#pragma once
// The customisation's character set (the byte of parameter 8301), the 8-bit code page its texts
// are kept in, and the letters its radios can show. A Latin 1 customisation keeps its texts in
// ISO 8859-1: a radio shows each byte of a Latin 1 text as the character of that number. Every
// other set keeps them in Windows-1251; a Cyrillic customisation exchanges them with the radio
// in ISO 8859-5.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParamIndex.h"
#include "platform/CodePage.h"

class CParamData;
class CLevel1Rules;

namespace character_set {

constexpr int kParameter = 8301;
constexpr int kLatin1 = 1;
constexpr int kCyrillic = 5;
constexpr int kUcs2 = 26;
constexpr int kUtf16 = 60;
// The sets in the order of the rule's choice texts.
constexpr int kListed[] = {kLatin1, kCyrillic, kUcs2, kUtf16};

// The sets whose radios take 16-bit texts as they stand.
constexpr bool IsSixteenBit(int characterSet) {
  return characterSet == kUcs2 || characterSet == kUtf16;
}

constexpr platform::CodePage TextCodePage(int characterSet) {
  return characterSet == kLatin1 ? platform::CodePage::Latin1 : platform::CodePage::Windows1251;
}

// The code page in which a radio of the set shows the texts it takes as 8-bit characters:
// ISO 8859-5 for Cyrillic, Latin 1 for every other set (a radio takes a 16-bit set's own letters
// only in its 16-bit texts).
constexpr platform::CodePage RadioCodePage(int characterSet) {
  return characterSet == kCyrillic ? platform::CodePage::Iso8859_5 : platform::CodePage::Latin1;
}

// The set the store holds; 0 when it holds none.
int Of(CParamData& store);
// The code page of the store's texts.
platform::CodePage TextCodePageOf(CParamData& store);
// The 16-bit copy of a text of the store: its characters in the code page of the store's texts
// as big-endian UCS-2 units, closed by a zero unit when `terminated`.
std::vector<unsigned char> WideCopyOf(CParamData& store, const std::string& text, bool terminated);
// The letters of a text's 16-bit copy (as GetPresentUnicode gives it), up to its first zero
// character.
std::u16string CopyLetters(const std::vector<unsigned char>& copy);

// What a text's letters are kept as. Every text keeps them in the code page of the set's texts,
// except that in a 16-bit set a text that keeps a 16-bit copy keeps every letter of UCS-2 in that
// copy (the letters its radio takes), and its 8-bit text holds each letter the code page lacks
// as "?".
enum class LetterForm { CodePage, Ucs2 };
// The form of a text (a STRING element) of `index` in `characterSet`.
LetterForm TextFormOf(int characterSet, const CParamIndex& index);
// The form of the stored element's letters: a value of any other type is kept in the code page.
LetterForm FormOf(CParamData& store, const CParamIndex& index);

// The letters of a stored text as the window shows them and every file, printout and radio
// takes them: its 16-bit copy when it keeps its letters there and the copy is of its 8-bit text,
// else its 8-bit text read in the code page of the store's texts.
std::u16string LettersOf(CParamData& store, const CParamIndex& index);

// Letters as `form` keeps them in `characterSet`: the 8-bit text and the characters of its
// 16-bit copy, with "?" in both for each letter the form cannot keep, which `notKept` names.
struct KeptLetters {
  std::string text;
  std::u16string copy;
  std::u32string notKept;
};
KeptLetters KeepLetters(int characterSet, LetterForm form, std::u16string_view letters);
// Writes kept letters into the stored text as they stand (no rule check, no change report); a
// text that keeps a 16-bit copy gets the copy of them (without a closing zero character).
void WriteKeptLetters(CParamData& store, const CParamIndex& index, const KeptLetters& kept);
// Stores typed letters (of the element's form: the caller refused any other) through the store's
// own text path, SetText, and keeps them in the text's copy; true when the text or its letters
// changed, which a change of the letters alone reports as SetText reports a change of text.
bool SetLetters(CParamData& store, const CParamIndex& index, std::u16string_view letters);

// The texts a Cyrillic customisation converts between its code page and the radio's ISO 8859-5
// (the older texts and the parameters that replace them on newer radios); every other text
// reaches the radio as its bytes.
bool IsCyrillicParameter(int number);

// How a text travels to the radio: as 8-bit characters, or (a text of the replacement
// numbering) as 16-bit ones.
enum class RadioField { EightBit, SixteenBit };

// How a text of `index` travels to the radios that take the customisation's set: a text that
// keeps a 16-bit copy goes as 16-bit characters to the radios of the replacement numbering.
RadioField TravelsAs(const CParamIndex& index);

// Each of `letters`, of a text of parameter `number`, that a radio of `characterSet` does not
// show as itself when the text travels as `field`, once each in the order they come (a
// surrogate pair as the letter beyond U+FFFF it stands for); empty when it shows them all, and
// for a set the radios do not know. A letter the text's form cannot keep is never shown. A
// Cyrillic customisation's converted texts reach the radio as the same letters of ISO 8859-5;
// any other 8-bit text goes as its bytes, which the radio reads in its code page, and so do the
// 16-bit texts of the 8-bit sets; a 16-bit set's 16-bit texts are their UCS-2 characters.
std::u32string EachLetterTheRadioCannotShow(int characterSet, int number,
                                            std::u16string_view letters, RadioField field);
// The first of them; nothing when there is none.
std::optional<char32_t> LetterTheRadioCannotShow(int characterSet, int number,
                                                 std::u16string_view letters, RadioField field);

// The same for the element `index` holding the text `text` (of the store's code page) in the
// store's set: a typed text before it is stored. The rule's default is the rule's own bytes (the
// free directory entry's 0xFF marker among them): the radio takes it, whatever it reads as.
std::optional<char32_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 const std::string& text, RadioField field);
// The same for the stored element's letters (LettersOf), as a download sends them.
std::optional<char32_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 RadioField field);

// The message for a letter the radio cannot show, prefixed as every value's message is.
std::string CannotShowMessage(const CParamIndex& index, char32_t letter, platform::CodePage page);
// The same for a message box, which shows a letter in UTF-8 as itself whatever code page the
// program's texts are in: for a customisation that need not be the open one (a download).
std::string CannotShowMessage(const CParamIndex& index, char32_t letter);

// A letter for a message in the code page `page`: "« (U+00AB)"; a letter the code page
// lacks, or that shows as nothing alone, by its number alone.
std::string LetterName(char32_t letter, platform::CodePage page);
// Letters so named, separated by ", ".
std::string LetterNames(std::u32string_view letters, platform::CodePage page);

}  // namespace character_set
