#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/sim/StandardLetters.h"

using namespace platform;

// Every byte of each code page is the letter the standard gives it, and that letter goes back to
// the byte; a letter the code page lacks has no byte. Windows-1251 leaves 0x98 unassigned, which
// the program reads as U+0098 so that no byte is lost.
TEST(CodePage, EveryByteIsTheStandardsLetterInEachCodePage) {
  struct Case {
    CodePage page;
    const char* standardName;
  };
  for (const Case& c : {Case{CodePage::Windows1251, "CP1251"}, Case{CodePage::Latin1, "ISO-8859-1"},
                        Case{CodePage::Iso8859_5, "ISO-8859-5"}}) {
    SCOPED_TRACE(c.standardName);
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      const char16_t letter = ByteToUnicode(byte, c.page);
      EXPECT_EQ(letter, standard::Letter(c.standardName, byte).value_or(u'\u0098')) << b;
      EXPECT_EQ(UnicodeToByte(letter, c.page), byte) << b;
    }
    for (char16_t letter : {u'é', u'ж', u'«', u'€', u'№', u'§', u'\u0400', u'\u045D', u'中'})
      EXPECT_EQ(UnicodeToByte(letter, c.page), standard::Byte(c.standardName, letter))
          << static_cast<int>(letter);
  }
}

TEST(CodePage, EveryCp1251ByteRoundTripsThroughUcs2) {
  for (int b = 0; b < 256; ++b) {
    const char16_t ch = Cp1251ToUnicode(static_cast<unsigned char>(b));
    auto back = UnicodeToCp1251(ch);
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
}

TEST(CodePage, KnownCharacters) {
  struct Case {
    unsigned char byte;
    char16_t ch;
  } cases[] = {
      {0x41, u'A'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'},
      {0x88, u'€'}, {0xB9, u'№'}, {0xB6, u'¶'}, {0xA1, u'Ў'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUnicode(c.byte), c.ch);
    EXPECT_EQ(UnicodeToCp1251(c.ch), c.byte);
  }
}

// The one conversion into a narrower form keeps each letter the form holds and names each it
// cannot, once, as a whole letter: a surrogate pair is the letter beyond U+FFFF, a half alone is
// itself. What a code page holds is asked of the standard's tables, not the program's.
TEST(CodePage, TheOneConversionKeepsEachLetterOrNamesIt) {
  struct Case {
    std::u16string text;
    std::u32string notKeptIn1251, notKeptInLatin1, notKeptInUcs2;
  };
  const Case cases[] = {
      {u"Жaé", U"é", U"Ж", U""},
      {u"A\U0001F600B\U0001F600", U"\U0001F600", U"\U0001F600", U"\U0001F600"},
      {u"x\xD83Dy\xDE00", U"\xD83D\xDE00", U"\xD83D\xDE00", U"\xD83D\xDE00"},
      {u"e\u0301\u00A0\u00AD\t\n", U"\u0301", U"\u0301", U""},
      {std::u16string(u"a\0b", 3), U"", U"", U""},
      {u"Ωμέγα ÿ", U"Ωμέγαÿ", U"Ωμέγα", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
    for (const auto& [page, name, notKept] :
         {std::tuple{CodePage::Windows1251, "CP1251", c.notKeptIn1251},
          std::tuple{CodePage::Latin1, "ISO-8859-1", c.notKeptInLatin1}}) {
      const Narrowed<std::string> narrowed = ToCodePage(c.text, page);
      std::u32string expectedNotKept;
      std::string expected;
      for (char32_t letter : Utf16Letters(c.text)) {
        const auto byte =
            letter > 0xFFFF ? std::nullopt : standard::Byte(name, static_cast<char16_t>(letter));
        expected += byte ? static_cast<char>(*byte) : '?';
        if (!byte && expectedNotKept.find(letter) == std::u32string::npos)
          expectedNotKept += letter;
      }
      EXPECT_EQ(narrowed.text, expected) << name;
      EXPECT_EQ(narrowed.notKept, expectedNotKept) << name;
      EXPECT_EQ(narrowed.notKept, notKept) << name;
      EXPECT_EQ(narrowed.IsWhole(), notKept.empty()) << name;
    }
    const Narrowed<std::u16string> ucs2 = ToUcs2Characters(c.text);
    EXPECT_EQ(ucs2.notKept, c.notKeptInUcs2);
    EXPECT_EQ(ucs2.text.size(), Utf16Letters(c.text).size());
  }
}

// Messages name a letter by itself and its number, or by its number alone where it would show
// as nothing or as part of another letter.
TEST(CodePage, LettersAreNamedForMessages) {
  EXPECT_EQ(NamedLettersUtf8(U"Ω\U0001F600\u0301\u00A0\u00AD\t\xD83D"),
            "Ω (U+03A9), 😀 (U+1F600), U+0301, U+00A0, U+00AD, U+0009, U+D83D");
}

TEST(CodePage, Ucs2BytesInBothOrders) {
  const std::u16string text = u"A\u0416";
  EXPECT_EQ(Ucs2ToBytes(text, ByteOrder::BigEndian), std::string("\x00\x41\x04\x16", 4));
  EXPECT_EQ(Ucs2ToBytes(text, ByteOrder::LittleEndian), std::string("\x41\x00\x16\x04", 4));
  EXPECT_EQ(Ucs2FromBytes(std::string("\x00\x41\x04\x16\x99", 5), ByteOrder::BigEndian), text);
  EXPECT_EQ(Ucs2FromBytes(std::string("\x41\x00\x16\x04", 4), ByteOrder::LittleEndian), text);
}

TEST(CodePage, Utf8Conversions) {
  EXPECT_EQ(Cp1251ToUtf8("\xC6\xE8\xEB"), "Жил");
  EXPECT_EQ(Utf8ToUtf16("Жил\xF0\x9F\x98\x80"), u"Жил\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"Жил\U0001F600"), "Жил\xF0\x9F\x98\x80");
  // A sequence cut short, an overlong form and an encoded surrogate are no letters.
  EXPECT_EQ(Utf8ToUtf16("x\xC3"), u"x\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAFy"), u"\uFFFD\uFFFDy");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

TEST(CodePage, Latin1BytesAreTheFirst256Characters) {
  for (int b = 0; b < 256; ++b) {
    const char16_t ch = ByteToUnicode(static_cast<unsigned char>(b), CodePage::Latin1);
    EXPECT_EQ(ch, b);
    EXPECT_EQ(UnicodeToByte(ch, CodePage::Latin1), b);
  }
  EXPECT_EQ(ToUcs2("Gr\xFC\xDF\x65", CodePage::Latin1), u"Grüße");
  EXPECT_EQ(ToCodePage(u"Café жé€ж", CodePage::Latin1).notKept, U"ж€");
  EXPECT_EQ(ToCodePage(u"Жё№§", CodePage::Iso8859_5).notKept, U"");
}

// A 16-bit text written from either code page reads back as the bytes it was written from.
TEST(CodePage, EitherCodePageReadsBackItsOwnBytes) {
  for (CodePage page : {CodePage::Windows1251, CodePage::Latin1})
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(
          ToEitherCodePage(std::u16string(1, ByteToUnicode(static_cast<unsigned char>(b), page)))
              .text,
          std::string(1, static_cast<char>(b)))
          << "byte " << b << " of code page " << static_cast<int>(page);
  const Narrowed<std::string> either = ToEitherCodePage(u"Жü€中");
  EXPECT_EQ(either.text, "\xC6\xFC\x88?");
  EXPECT_EQ(either.notKept, U"中");
}
