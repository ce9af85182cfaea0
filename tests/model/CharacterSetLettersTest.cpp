// The letters a customisation's radio can show, by the standards' own code pages (iconv, not the
// program's tables): a text holding one it cannot show is refused where it is typed, told when a
// file brings it, and a change of the character set keeps the letters of every text or asks
// first.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "InstalledStoreFixture.h"
#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/StoredLetters.h"
#include "model/TabIndex.h"
#include "tests/sim/StandardLetters.h"

namespace {

using character_set::RadioField;

// The older texts and the replacements that carry the same letters on newer radios.
TEST(CyrillicParameters, AreTheListedNumbersAndTheirReplacements) {
  for (int number : {1120, 1121, 3100, 3120, 3133, 3300, 3309, 3365, 3605, 3665, 3720, 3800,
                     3820, 8250, 8251, 8303, 8305, 8310, 8995, 3667, 3756, 8200, 8210, 8220})
    EXPECT_TRUE(character_set::IsCyrillicParameter(number)) << number;
  for (int number : {1119, 1122, 3101, 3299, 3310, 3666, 3668, 8201, 8252, 8304, 8309, 8996})
    EXPECT_FALSE(character_set::IsCyrillicParameter(number)) << number;
}

const char* StandardName(platform::CodePage page) {
  switch (page) {
    case platform::CodePage::Windows1251:
      return "CP1251";
    case platform::CodePage::Iso8859_5:
      return "ISO-8859-5";
    case platform::CodePage::Latin1:
      break;
  }
  return "ISO-8859-1";
}

// For every letter of the set's code page, in a converted text of a Cyrillic customisation, in a
// text that goes as its bytes, and in 8-bit and 16-bit fields: the radio shows it exactly when
// the standards say the radio gets the same letter. A Cyrillic radio gets a converted text's
// letters in ISO 8859-5 and every other text's bytes read in ISO 8859-5; the other sets' radios
// read 8-bit texts in Latin 1; a 16-bit set's 16-bit texts carry any letter of the set.
TEST(RadioLetters, TheRadioShowsALetterExactlyWhenItsCodePageGetsTheSameLetter) {
  const int kConverted = 3100, kAsBytes = 5555;
  for (int set : character_set::kListed)
    for (int number : {kConverted, kAsBytes})
      for (RadioField field : {RadioField::EightBit, RadioField::SixteenBit}) {
        SCOPED_TRACE(testing::Message() << "set " << set << ", parameter " << number << ", "
                                        << (field == RadioField::EightBit ? "8" : "16") << " bits");
        const char* text = StandardName(character_set::TextCodePage(set));
        const char* radio = StandardName(character_set::RadioCodePage(set));
        const bool converted = set == character_set::kCyrillic && number == kConverted;
        const bool copied = field == RadioField::SixteenBit && set >= character_set::kUcs2;
        for (int byte = 1; byte < 256; ++byte) {
          const auto letter = standard::Letter(text, static_cast<unsigned char>(byte));
          if (!letter) continue;
          const bool shown =
              copied ||
              (converted ? standard::Byte(radio, *letter).has_value()
                         : standard::Letter(radio, static_cast<unsigned char>(byte)) == letter);
          EXPECT_EQ(character_set::LetterTheRadioCannotShow(set, number, std::u16string(1, *letter),
                                                            field),
                    shown ? std::nullopt : letter)
              << byte;
        }
      }
  // A letter the set's code page lacks is never shown in 8-bit texts; a 16-bit set's 16-bit
  // texts show every letter of UCS-2, but no letter beyond U+FFFF (named whole) or surrogate
  // half; a set the radios do not know refuses nothing.
  EXPECT_EQ(character_set::LetterTheRadioCannotShow(1, kConverted, u"Aж", RadioField::EightBit),
            u'ж');
  EXPECT_EQ(
      character_set::LetterTheRadioCannotShow(26, kConverted, u"中Ωé", RadioField::SixteenBit),
      std::nullopt);
  EXPECT_EQ(character_set::LetterTheRadioCannotShow(26, kConverted, u"A\U0001F600",
                                                    RadioField::SixteenBit),
            U'\U0001F600');
  EXPECT_EQ(
      character_set::LetterTheRadioCannotShow(60, kConverted, u"\xD83DX", RadioField::SixteenBit),
      U'\xD83D');
  EXPECT_EQ(character_set::LetterTheRadioCannotShow(26, kConverted, u"中", RadioField::EightBit),
            u'中');
  EXPECT_EQ(character_set::LetterTheRadioCannotShow(7, kAsBytes, u"«ж»", RadioField::EightBit),
            std::nullopt);
}

class StoredLettersTest : public InstalledStoreFixture {
 protected:
  void SetSet(int set) { SetRaw(CParamIndex(character_set::kParameter), std::to_string(set)); }
  std::string Copy(const CParamIndex& index) {
    const auto copy = store->GetPresentUnicode(index);
    return copy ? std::string(copy->begin(), copy->end()) : "none";
  }
};

// A Russian text is refused with a message naming the letter and the value; ё, Ё, № and § are
// taken.
// The free directory entry's marker, a rule default, stays valid in every set.
// A warning names each letter of a text in the order they come; of a text of many such letters
// it names ten and says how many more the text holds.
TEST(DescribeLetters, NamesEachLetterOfATextOnceAndCountsWhatItLeavesOut) {
  const std::vector<character_set::LetterInText> letters = {
      {CParamIndex(8310), U"Ж€"},
      {CParamIndex(3100, 2), U"абвгдеёжзийк"},
  };
  EXPECT_EQ(character_set::DescribeLetters(letters, platform::CodePage::Latin1),
            "Param 8310: U+0416, U+20AC\n"
            "Param 3100[2]: U+0430, U+0431, U+0432, U+0433, U+0434, U+0435, U+0451, U+0436, "
            "U+0437, U+0438 and 2 more letters\n");
}

TEST_F(StoredLettersTest, ATypedLetterTheRadioCannotShowIsRefusedNamingIt) {
  SetSet(character_set::kCyrillic);
  const CParamIndex predefinedText(8310);
  std::string message;
  EXPECT_FALSE(store->Validate(predefinedText, "\xAB\xCF\xF0\xE8\xE2\xE5\xF2\xBB", message));
  EXPECT_EQ(message, "Param 8310: The radio cannot show the letter \xAB (U+00AB)");
  EXPECT_FALSE(store->Validate(predefinedText,
                               "AB\xA9"
                               "CD",
                               message));
  EXPECT_EQ(message, "Param 8310: The radio cannot show the letter \xA9 (U+00A9)");
  EXPECT_TRUE(store->Validate(predefinedText, "\xB8\xA8\xB9 5\xA7", message)) << message;
  // A text that goes as its bytes takes only the letters whose bytes the radio reads as them.
  EXPECT_FALSE(store->Validate(CParamIndex(5555), "\xC6", message));
  EXPECT_EQ(message, "Param 5555: The radio cannot show the letter \xC6 (U+0416)");
  for (int set : character_set::kListed) {
    SetSet(set);
    EXPECT_TRUE(store->ValidateParameter(CParamIndex(3107, 1, 1), message)) << set << message;
  }
}

// A file holding letters the radio cannot show opens with them; the user is told which, and
// their tabs are no longer validated.
TEST_F(StoredLettersTest, AFileBringingLettersTheRadioCannotShowTellsThem) {
  SetSet(character_set::kCyrillic);
  SetRaw(CParamIndex(3100, 1), "\xAB\xCF\xF0\xE8\xE2\xE5\xF2\xBB");
  SetRaw(CParamIndex(8310), "\x97");
  CArchive saved(CArchive::store, "letters.cst");
  store->Serialize(saved);
  MakeStore("BK1", "TS");
  host.warnings.clear();
  CArchive reading(CArchive::load, "letters.cst", saved.Bytes());
  store->Serialize(reading);
  EXPECT_EQ(Raw(CParamIndex(3100, 1)), "\xAB\xCF\xF0\xE8\xE2\xE5\xF2\xBB");
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_EQ(host.warnings[0],
            "The radio cannot show these letters as they are typed:\n"
            "Param 3100[1]: \xAB (U+00AB), \xBB (U+00BB)\n"
            "Param 8310: \x97 (U+2014)\n"
            "Mend them on their pages, or set them to their defaults.");
  EXPECT_EQ(store->GetTabGroupValidated(kMenuTab), 0);
  EXPECT_EQ(store->GetTabGroupValidated(kLangTab), 0);
  EXPECT_EQ(store->GetTabGroupValidated(kSystemTab), 1);
}

// Latin 1 "Café" and "Grüße" to UCS-2: a text that keeps a 16-bit copy keeps é as itself in it
// (its 8-bit text, in Windows-1251, holds "?"); another text's Windows-1251 lacks ü and ß: the
// user is asked first; No changes nothing, Yes changes the set and those letters become "?".
TEST_F(StoredLettersTest, AChangeOfSetAsksBeforeLosingALetterAndKeepsAllOnNo) {
  SetSet(character_set::kLatin1);
  const CParamIndex cafe(8310), grusse(5555), plain(8311);
  store->SetText(cafe, "Caf\xE9");
  store->SetText(grusse, "Gr\xFC\xDF\x65");
  store->SetText(plain, "Plain \xAB\xA9\xBB");
  const std::string cafeCopy = Copy(cafe);

  EXPECT_FALSE(store->SetText(CParamIndex(character_set::kParameter), "26"));
  ASSERT_EQ(host.characterSetQuestions.size(), 1u);
  EXPECT_EQ(host.characterSetQuestions[0],
            "With the Character Set Unicode (UCS-2) the radio cannot show these letters as they "
            "are typed:\nParam 5555: \xFC (U+00FC), \xDF (U+00DF)\n"
            "A letter the Character Set cannot hold becomes \"?\".\n\nChange the Character Set ?");
  EXPECT_EQ(character_set::Of(*store), character_set::kLatin1);
  EXPECT_EQ(Raw(cafe), "Caf\xE9");
  EXPECT_EQ(Copy(cafe), cafeCopy);

  host.answerCharacterSetChangeYes = true;
  EXPECT_TRUE(store->SetText(CParamIndex(character_set::kParameter), "26"));
  EXPECT_EQ(character_set::Of(*store), character_set::kUcs2);
  EXPECT_EQ(Raw(cafe), "Caf?");
  EXPECT_EQ(Copy(cafe), std::string("\0C\0a\0f\0\xE9", 8));
  EXPECT_EQ(character_set::LettersOf(*store, cafe), u"Café");
  EXPECT_EQ(Raw(grusse), "Gr??e");
  EXPECT_EQ(Raw(plain), "Plain \xAB\xA9\xBB");
}

// Every pair of sets, texts dealt every letter of the first set's code page in turn: after the
// change each letter of each text reads, by the standard (a 16-bit set's copy as UCS-2), as
// itself, or the text was named in the question and the letter, which the new set cannot keep,
// became "?"; every text passes its new set's check or was named.
TEST_F(StoredLettersTest, EveryChangeOfSetKeepsTheLettersOfEveryTextNotNamed) {
  const CParamIndex texts[] = {
      CParamIndex(3100, 1), CParamIndex(3120, 1),    CParamIndex(8310),      CParamIndex(8311),
      CParamIndex(5555),    CParamIndex(3133, 1, 1), CParamIndex(3300, 1, 2)};
  constexpr std::size_t kLettersPerText = 8;
  host.answerCharacterSetChangeYes = true;
  for (int from : character_set::kListed)
    for (int to : character_set::kListed) {
      if (from == to) continue;
      const char* fromName = StandardName(character_set::TextCodePage(from));
      const char* toName = StandardName(character_set::TextCodePage(to));
      std::string every;  // the bytes of the first code page's letters, the blank first
      for (int byte = 0x20; byte < 0x100; ++byte)
        if (const auto letter = standard::Letter(fromName, static_cast<unsigned char>(byte));
            letter && (*letter < 0x7F || *letter > 0x9F))  // control characters are no letters
          every += static_cast<char>(byte);
      for (std::size_t dealt = 0; dealt < every.size();) {
        SCOPED_TRACE(testing::Message() << from << " to " << to << ", letter " << dealt);
        SetSet(from);
        std::map<std::uint32_t, std::u16string> letters;
        for (const CParamIndex& index : texts) {
          std::string text;
          while (text.size() < kLettersPerText) text += every[dealt++ % every.size()];
          SetRaw(index, text);
          letters[index.GetKey()] = standard::Letters(fromName, text);
        }
        host.characterSetQuestions.clear();
        ASSERT_TRUE(store->SetText(CParamIndex(character_set::kParameter), std::to_string(to)));
        const std::string question =
            host.characterSetQuestions.empty() ? "" : host.characterSetQuestions[0];
        for (const CParamIndex& index : texts) {
          SCOPED_TRACE(ParamMessagePrefix(index));
          const bool named = question.find(ParamMessagePrefix(index)) != std::string::npos;
          const std::u16string& before = letters[index.GetKey()];
          const std::u16string after =
              character_set::FormOf(*store, index) == character_set::LetterForm::Ucs2
                  ? standard::Ucs2Letters(Copy(index))
                  : standard::Letters(toName, Raw(index));
          ASSERT_EQ(after.size(), before.size());
          for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(after[i] == before[i] ||
                        (named && !standard::Byte(toName, before[i]) && after[i] == u'?'))
                << static_cast<int>(before[i]) << " became " << static_cast<int>(after[i]);
          std::string message;
          EXPECT_TRUE(named || store->ValidateParameter(index, message)) << message;
        }
      }
    }
}

}  // namespace
