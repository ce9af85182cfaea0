#include "platform/CodePage.h"

#include <gtest/gtest.h>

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

TEST(CodePage, CharactersOutsideCp1251AreReplacedAndReported) {
  bool lossy = false;
  EXPECT_EQ(Ucs2ToCp1251(u"aЖ\u00E9b", '?', &lossy), "a\xC6?b");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(Ucs2ToCp1251(u"Жb", '?', &lossy),
            "\xC6"
            "b");
  EXPECT_FALSE(lossy);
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
  EXPECT_EQ(Utf8ToCp1251("Жил"), "\xC6\xE8\xEB");
  bool lossy = false;
  EXPECT_EQ(Utf8ToCp1251("x\xF0\x9F\x98\x80y\xC3", '?', &lossy), "x?y?");  // emoji, cut sequence
  EXPECT_TRUE(lossy);
}

TEST(CodePage, Latin1BytesAreTheFirst256Characters) {
  for (int b = 0; b < 256; ++b) {
    const char16_t ch = ByteToUnicode(static_cast<unsigned char>(b), CodePage::Latin1);
    EXPECT_EQ(ch, b);
    EXPECT_EQ(UnicodeToByte(ch, CodePage::Latin1), b);
  }
  EXPECT_EQ(ToUcs2("Gr\xFC\xDF\x65", CodePage::Latin1), u"Grüße");
  bool lossy = false;
  EXPECT_EQ(FromUcs2(u"Café ж", CodePage::Latin1, '?', &lossy), "Caf\xE9 ?");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(FromUcs2(u"Жé", CodePage::Windows1251, '?', &lossy), "\xC6?");
  EXPECT_EQ(CharactersNotIn(u"Café жé€ж", CodePage::Latin1), u"ж€");
  EXPECT_EQ(CharactersNotIn(u"Жаé«", CodePage::Windows1251), u"é");
  EXPECT_EQ(CharactersNotIn(u"Жё№§", CodePage::Iso8859_5), u"");
}

// A 16-bit text written from either code page reads back as the bytes it was written from.
TEST(CodePage, EitherCodePageReadsBackItsOwnBytes) {
  for (CodePage page : {CodePage::Windows1251, CodePage::Latin1})
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(Ucs2ToEitherCodePage(
                    std::u16string(1, ByteToUnicode(static_cast<unsigned char>(b), page))),
                std::string(1, static_cast<char>(b)))
          << "byte " << b << " of code page " << static_cast<int>(page);
  EXPECT_EQ(Ucs2ToEitherCodePage(u"Жü€中"), "\xC6\xFC\x88?");
}
