#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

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
}

// A 16-bit text written from either code page reads back as the bytes it was written from.
TEST(CodePage, EitherCodePageReadsBackItsOwnBytes) {
  for (CodePage page : {CodePage::Windows1251, CodePage::Latin1})
    for (int b = 0; b < 256; ++b)
      EXPECT_EQ(UnicodeToEitherByte(ByteToUnicode(static_cast<unsigned char>(b), page)), b)
          << "byte " << b << " of code page " << static_cast<int>(page);
  EXPECT_EQ(Ucs2ToEitherCodePage(u"Жü€中"), "\xC6\xFC\x88?");
}
