/*
 * Works out how a text's letters are kept and which of them a radio can show, all from the
 * character set byte in the store. KeepLetters turns letters into an 8-bit text and a matching
 * 16-bit copy, SetLetters and WriteKeptLetters put such a pair into the store, and LettersOf reads
 * it back, using the copy only while it still narrows to the 8-bit text.
 * EachLetterTheRadioCannotShow holds the one test of what a radio shows; the
 * LetterTheRadioCannotShow overloads take its first letter, and those given a store let the rule's
 * default pass.
 */
#include "model/CharacterSet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "model/Level1Rules.h"
#include "model/ModelHost.h"

namespace character_set {

namespace {

// Both ends are inclusive, so a single parameter is a range whose first equals its last.
struct NumberRange {
  int first, last;
};

// The texts a Russian customisation converts, and the parameters that replace them on newer
// radios (the keypad key texts 3667, the IMPA template names 3756 and the service record's texts
// 8200, 8210 and 8220), whose 16-bit texts carry the same letters: a replacement left out would
// go to the radio as the wrong letters and come back so.
constexpr NumberRange kCyrillicParameters[] = {
    {1120, 1121}, {3100, 3100}, {3120, 3120}, {3133, 3133}, {3300, 3309},
    {3365, 3365}, {3605, 3605}, {3665, 3665}, {3720, 3720}, {3800, 3800},
    {3820, 3820}, {8250, 8251}, {8303, 8303}, {8305, 8305}, {8310, 8995},
    {3667, 3667}, {3756, 3756}, {8200, 8200}, {8210, 8210}, {8220, 8220},
};

// Set 0, which Of gives for a store without a usable set, is not in kListed.
bool IsListed(int characterSet) {
  return std::find(std::begin(kListed), std::end(kListed), characterSet) != std::end(kListed);
}

constexpr char kCannotShow[] = "The radio cannot show the letter ";

// "<shown> (U+0416)"; the number alone for a letter not shown alone or not shown at all.
std::string NamedLetter(char32_t letter, const std::string& shown) {
  // LetterName passes an empty `shown` for a letter its code page lacks.
  if (shown.empty() || !platform::IsShownAlone(letter)) return platform::LetterNumber(letter);
  return shown + " (" + platform::LetterNumber(letter) + ")";
}

bool IsSurrogateHalf(char32_t letter) { return letter >= 0xD800 && letter <= 0xDFFF; }

}  // namespace

// A missing parameter, another type and a throwing read all end as 0. That value then selects
// Windows-1251 in TextCodePage, counts as an 8-bit set and makes the radio check report nothing.
int Of(CParamData& store) {
  const CParamIndex characterSet(kParameter);
  if (!store.HoldsParameter(characterSet)) return 0;
  try {
    if (store.GetParameterType(characterSet) != TYPE_BYTE) return 0;
    return *static_cast<const std::uint8_t*>(store[characterSet]);
  } catch (const CRulesError&) {
    return 0;  // a list template or an element without a value
  }
}

platform::CodePage TextCodePageOf(CParamData& store) { return TextCodePage(Of(store)); }

std::vector<unsigned char> WideCopyOf(CParamData& store, const std::string& text, bool terminated) {
  std::string bytes = platform::Ucs2ToBytes(platform::ToUcs2(text, TextCodePageOf(store)),
                                            platform::ByteOrder::BigEndian);
  // Two zero bytes make one zero unit: "AB" becomes 00 41 00 42, and 00 41 00 42 00 00 when
  // terminated.
  if (terminated) bytes.append(2, '\0');
  return {bytes.begin(), bytes.end()};
}

std::u16string CopyLetters(const std::vector<unsigned char>& copy) {
  std::u16string letters = platform::Ucs2FromBytes(std::string(copy.begin(), copy.end()),
                                                   platform::ByteOrder::BigEndian);
  // Without a zero character find gives npos and substr keeps everything, so copies with and
  // without a closing zero read alike.
  return letters.substr(0, letters.find(u'\0'));
}

LetterForm TextFormOf(int characterSet, const CParamIndex& index) {
  return IsSixteenBit(characterSet) && CParamData::IsUnicodeTextParameter(index)
             ? LetterForm::Ucs2
             : LetterForm::CodePage;
}

LetterForm FormOf(CParamData& store, const CParamIndex& index) {
  if (!store.HoldsParameter(index) || store.GetParameterType(index) != TYPE_STRING)
    return LetterForm::CodePage;
  return TextFormOf(Of(store), index);
}

// The element must be one stored as a std::string, because its value is cast before any type is
// asked.
std::u16string LettersOf(CParamData& store, const CParamIndex& index) {
  const std::string& text = *static_cast<const std::string*>(store[index]);
  const int characterSet = Of(store);
  if (FormOf(store, index) == LetterForm::Ucs2)
    if (const std::optional<std::vector<unsigned char>> copy = store.GetPresentUnicode(index)) {
      std::u16string letters = CopyLetters(*copy);
      // Narrowing the copy again shows whether it belongs to the text. A copy holding U+4E2D
      // narrows to "?", so it is used while the text is "?"; once the text has become "A" the two
      // differ and the 8-bit text is read instead.
      const KeptLetters kept = KeepLetters(characterSet, LetterForm::Ucs2, letters);
      // A copy left from before the text last changed is another text's.
      if (kept.notKept.empty() && kept.text == text) return letters;
    }
  return platform::ToUcs2(text, TextCodePage(characterSet));
}

KeptLetters KeepLetters(int characterSet, LetterForm form, std::u16string_view letters) {
  const platform::CodePage page = TextCodePage(characterSet);
  KeptLetters kept;
  if (form == LetterForm::Ucs2) {
    platform::Narrowed<std::u16string> characters = platform::ToUcs2Characters(letters);
    // The text is made from the narrowed characters, before they are moved into the copy, so both
    // hold "?" for a letter UCS-2 cannot keep.
    kept.text = platform::ToCodePage(characters.text, page).text;
    kept.copy = std::move(characters.text);
    // Only letters lost to UCS-2 are named here. One that merely lacks a place in the code page
    // survives in the copy, although the text has "?" for it.
    kept.notKept = std::move(characters.notKept);
    return kept;
  }
  platform::Narrowed<std::string> bytes = platform::ToCodePage(letters, page);
  // The copy is built back from the narrowed bytes rather than from `letters`, so it can hold
  // nothing that the 8-bit text does not.
  kept.copy = platform::ToUcs2(bytes.text, page);
  kept.text = std::move(bytes.text);
  kept.notKept = std::move(bytes.notKept);
  return kept;
}

void WriteKeptLetters(CParamData& store, const CParamIndex& index, const KeptLetters& kept) {
  *static_cast<std::string*>(store[index]) = kept.text;
  // The character set plays no part in this test: a text of an 8-bit set gets its copy too.
  if (!CParamData::IsUnicodeTextParameter(index) || store.GetParameterType(index) != TYPE_STRING)
    return;
  const std::string copy = platform::Ucs2ToBytes(kept.copy, platform::ByteOrder::BigEndian);
  // The length is in bytes, two for each character.
  store.SetUnicode(index, reinterpret_cast<const unsigned char*>(copy.data()),
                   static_cast<int>(copy.size()));
}

bool SetLetters(CParamData& store, const CParamIndex& index, std::u16string_view letters) {
  const LetterForm form = FormOf(store, index);
  const KeptLetters kept = KeepLetters(Of(store), form, letters);
  if (form == LetterForm::CodePage) return store.SetText(index, kept.text);
  // Has to be read before SetText: afterwards the old copy may no longer match the text, and the
  // old letters would be lost to the comparison below.
  const std::u16string before = LettersOf(store, index);
  const bool textChanged = store.SetText(index, kept.text);
  // Follows SetText so that the copy left in the store is the one of these letters, including
  // those the 8-bit text holds only as "?".
  WriteKeptLetters(store, index, kept);
  if (textChanged) return true;
  // Replacing U+4E2D by U+4E2E leaves the 8-bit text at "?" both times, so only this comparison
  // notices the change.
  if (before == kept.copy) return false;
  // State 1 alone moves to 2; with any other state, or no current host, the state stays and the
  // change is still returned as true.
  if (ModelHost* host = ModelHost::Current(); host && host->GetUnicodeState(store) == 1)
    host->SetUnicodeState(store, 2);
  return true;
}

// 3305 is found inside 3300 to 3309, while 8304 lies between the entries 8303 and 8305 and is not
// converted.
bool IsCyrillicParameter(int number) {
  return std::any_of(
      std::begin(kCyrillicParameters), std::end(kCyrillicParameters),
      [number](const NumberRange& range) { return number >= range.first && number <= range.last; });
}

RadioField TravelsAs(const CParamIndex& index) {
  return CParamData::IsUnicodeTextParameter(index) ? RadioField::SixteenBit : RadioField::EightBit;
}

std::u32string EachLetterTheRadioCannotShow(int characterSet, int number,
                                            std::u16string_view letters, RadioField field) {
  std::u32string notShown;
  if (!IsListed(characterSet)) return notShown;
  const platform::CodePage text = TextCodePage(characterSet), radio = RadioCodePage(characterSet);
  const bool copied = field == RadioField::SixteenBit && IsSixteenBit(characterSet);
  const bool converted = characterSet == kCyrillic && IsCyrillicParameter(number);
  // The tests run from the widest limit to the narrowest: the letter must fit one UCS-2 unit, then
  // a 16-bit text of a 16-bit set needs nothing more, and any other text needs a byte for it in
  // the text's code page.
  const auto shown = [&](char32_t letter) {
    if (letter > 0xFFFF || IsSurrogateHalf(letter)) return false;
    if (copied) return true;
    const auto character = static_cast<char16_t>(letter);
    const std::optional<unsigned char> byte = platform::UnicodeToByte(character, text);
    if (!byte) return false;
    // A converted text needs the letter to exist in the radio's code page; any other needs the
    // same byte to mean the same letter there. In the Cyrillic set U+0410 is byte C0 in
    // Windows-1251, which ISO 8859-5 reads as U+0420, so it is shown in a converted text and not
    // in another.
    return converted ? platform::UnicodeToByte(character, radio).has_value()
                     : platform::ByteToUnicode(*byte, radio) == character;
  };
  for (char32_t letter : platform::Utf16Letters(letters))
    if (!shown(letter) && notShown.find(letter) == std::u32string::npos) notShown += letter;
  return notShown;
}

std::optional<char32_t> LetterTheRadioCannotShow(int characterSet, int number,
                                                 std::u16string_view letters, RadioField field) {
  const std::u32string notShown =
      EachLetterTheRadioCannotShow(characterSet, number, letters, field);
  if (notShown.empty()) return std::nullopt;
  return notShown.front();
}

std::optional<char32_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 const std::string& text, RadioField field) {
  const int characterSet = Of(store);
  const std::optional<char32_t> letter = LetterTheRadioCannotShow(
      characterSet, index.GetIndex(), platform::ToUcs2(text, TextCodePage(characterSet)), field);
  // The default is looked up only once a letter has been found, and the whole text must equal it
  // to pass.
  if (!letter || text == store.GetDefault(index)) return std::nullopt;
  return letter;
}

std::optional<char32_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 RadioField field) {
  const std::optional<char32_t> letter =
      LetterTheRadioCannotShow(Of(store), index.GetIndex(), LettersOf(store, index), field);
  // The default is 8-bit text, so it is compared with the stored 8-bit text and not with the
  // letters from LettersOf.
  if (!letter || *static_cast<const std::string*>(store[index]) == store.GetDefault(index))
    return std::nullopt;
  return letter;
}

// The letter goes into the message as a byte of `page`, so the message must be shown in that same
// code page.
std::string CannotShowMessage(const CParamIndex& index, char32_t letter, platform::CodePage page) {
  return ParamMessagePrefix(index) + kCannotShow + LetterName(letter, page);
}

std::string CannotShowMessage(const CParamIndex& index, char32_t letter) {
  return ParamMessagePrefix(index) + kCannotShow + platform::NamedLetterUtf8(letter);
}

std::string LetterName(char32_t letter, platform::CodePage page) {
  // A letter beyond U+FFFF must not reach the cast, which would drop its high bits and turn
  // U+10041 into "A".
  const std::optional<unsigned char> byte =
      letter > 0xFFFF ? std::nullopt : platform::UnicodeToByte(static_cast<char16_t>(letter), page);
  return NamedLetter(letter, byte ? std::string(1, static_cast<char>(*byte)) : std::string());
}

std::string LetterNames(std::u32string_view letters, platform::CodePage page) {
  std::string names;
  for (char32_t letter : letters) names += (names.empty() ? "" : ", ") + LetterName(letter, page);
  return names;
}

}  // namespace character_set
