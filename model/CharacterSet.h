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
// show as itself when the text travels as `field`, once each in the order they come; empty when
// it shows them all, and for a set the radios do not know. A letter the set's code page cannot
// hold is never shown. A Cyrillic customisation's converted texts reach the radio as the same
// letters of ISO 8859-5; any other 8-bit text goes as its bytes, which the radio reads in its
// code page, and so do the 16-bit texts of the 8-bit sets; a 16-bit set's 16-bit texts are their
// copies, whatever they hold.
std::u16string EachLetterTheRadioCannotShow(int characterSet, int number,
                                            std::u16string_view letters, RadioField field);
// The first of them; nothing when there is none.
std::optional<char16_t> LetterTheRadioCannotShow(int characterSet, int number,
                                                 std::u16string_view letters, RadioField field);

// The same for the stored element `index` with the text `text` (of the store's code page) in
// the store's set. The rule's default is the rule's own bytes (the free directory entry's 0xFF
// marker among them): the radio takes it, whatever it reads as.
std::optional<char16_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 const std::string& text, RadioField field);

// The message for a letter the radio cannot show, prefixed as every value's message is.
std::string CannotShowMessage(const CParamIndex& index, char16_t letter, platform::CodePage page);
// The same for a message box, which shows a letter in UTF-8 as itself whatever code page the
// program's texts are in: for a customisation that need not be the open one (a download).
std::string CannotShowMessage(const CParamIndex& index, char16_t letter);

// A letter for a message in the code page `page`: "« (U+00AB)"; a letter the code page
// lacks by its number alone.
std::string LetterName(char16_t letter, platform::CodePage page);

}  // namespace character_set
