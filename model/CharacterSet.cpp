#include "model/CharacterSet.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "model/Level1Rules.h"

namespace character_set {

namespace {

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

bool IsListed(int characterSet) {
  return std::find(std::begin(kListed), std::end(kListed), characterSet) != std::end(kListed);
}

constexpr char kCannotShow[] = "The radio cannot show the letter ";

// "<shown> (U+0416)"; the number alone for a control character or a letter not shown.
std::string NamedLetter(char16_t letter, const std::string& shown) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(letter));
  const bool control = letter < 0x20 || (letter >= 0x7F && letter <= 0x9F);
  if (shown.empty() || control) return number;
  return shown + " (" + number + ")";
}

}  // namespace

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
  if (terminated) bytes.append(2, '\0');
  return {bytes.begin(), bytes.end()};
}

bool IsCyrillicParameter(int number) {
  return std::any_of(
      std::begin(kCyrillicParameters), std::end(kCyrillicParameters),
      [number](const NumberRange& range) { return number >= range.first && number <= range.last; });
}

RadioField TravelsAs(const CParamIndex& index) {
  return CParamData::IsUnicodeTextParameter(index) ? RadioField::SixteenBit : RadioField::EightBit;
}

std::u16string EachLetterTheRadioCannotShow(int characterSet, int number,
                                            std::u16string_view letters, RadioField field) {
  std::u16string notShown;
  if (!IsListed(characterSet)) return notShown;
  const platform::CodePage text = TextCodePage(characterSet), radio = RadioCodePage(characterSet);
  const bool copied = field == RadioField::SixteenBit && IsSixteenBit(characterSet);
  const bool converted = characterSet == kCyrillic && IsCyrillicParameter(number);
  const auto shown = [&](char16_t letter) {
    const std::optional<unsigned char> byte = platform::UnicodeToByte(letter, text);
    if (!byte) return false;
    if (copied) return true;
    return converted ? platform::UnicodeToByte(letter, radio).has_value()
                     : platform::ByteToUnicode(*byte, radio) == letter;
  };
  for (char16_t letter : letters)
    if (!shown(letter) && notShown.find(letter) == std::u16string::npos) notShown += letter;
  return notShown;
}

std::optional<char16_t> LetterTheRadioCannotShow(int characterSet, int number,
                                                 std::u16string_view letters, RadioField field) {
  const std::u16string notShown =
      EachLetterTheRadioCannotShow(characterSet, number, letters, field);
  if (notShown.empty()) return std::nullopt;
  return notShown.front();
}

std::optional<char16_t> LetterTheRadioCannotShow(CLevel1Rules& store, const CParamIndex& index,
                                                 const std::string& text, RadioField field) {
  const int characterSet = Of(store);
  const std::optional<char16_t> letter = LetterTheRadioCannotShow(
      characterSet, index.GetIndex(), platform::ToUcs2(text, TextCodePage(characterSet)), field);
  if (!letter || text == store.GetDefault(index)) return std::nullopt;
  return letter;
}

std::string CannotShowMessage(const CParamIndex& index, char16_t letter, platform::CodePage page) {
  return ParamMessagePrefix(index) + kCannotShow + LetterName(letter, page);
}

std::string CannotShowMessage(const CParamIndex& index, char16_t letter) {
  return ParamMessagePrefix(index) + kCannotShow +
         NamedLetter(letter, platform::Ucs2ToUtf8(std::u16string(1, letter)));
}

std::string LetterName(char16_t letter, platform::CodePage page) {
  const std::optional<unsigned char> byte = platform::UnicodeToByte(letter, page);
  return NamedLetter(letter, byte ? std::string(1, static_cast<char>(*byte)) : std::string());
}

}  // namespace character_set
