// A customisation keeps its texts in the code page of its character set (8301): a Latin 1 one in
// ISO 8859-1, a Cyrillic one in Windows-1251. The 16-bit copies it builds from them follow that
// code page, and every file format gives the same bytes back, also from files written before.

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"
#include "model/CharacterSet.h"

namespace {

struct CharacterSetCase {
  const char* name;
  int characterSet;
  std::string text;          // "Grüße" or "Жена" in the set's code page
  std::string utf16Copy;     // its 16-bit copy, big-endian
  std::string earlierUnits;  // the 16-bit file's units as an earlier program wrote them
  std::string text8;         // what an 8-bit-only element reads back from those units
  std::string told;          // each letter of them that the set cannot keep
};

class CharacterSetTexts : public CustomisationFileFixture,
                          public ::testing::WithParamInterface<CharacterSetCase> {
 protected:
  static constexpr const char* kMoreRules =
      "3120,TYPE_STRING,,,,Emergency Status Text,size=17\n"
      "8301,TYPE_BYTE,0,60,1,Character Set\n";
  static inline const CParamIndex kWide{3120};    // a text with a 16-bit copy
  static inline const CParamIndex kNarrow{1004};  // a text without one
  static inline const CParamIndex kAlias{3300, 1, 2};

  std::unique_ptr<CustomisationStore> Store() {
    auto store = FilledStore(3, kMoreRules);
    store->AddParameter(kWide, TYPE_STRING);
    store->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
    Set(*store, CParamIndex(character_set::kParameter),
        static_cast<std::uint8_t>(GetParam().characterSet));
    return store;
  }

  static std::string Copy(CustomisationStore& store, const CParamIndex& index) {
    const unsigned char* data = nullptr;
    int length = 0;
    store.GetUnicode(index, data, length);
    std::string copy(reinterpret_cast<const char*>(data), length);
    return copy.substr(0, copy.find(std::string(2, '\0')));
  }
  // A 16-bit file's units of a big-endian copy.
  static std::string LittleEndian(const std::string& bigEndian) {
    std::string units;
    for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2)
      units += std::string{bigEndian[i + 1], bigEndian[i]};
    return units;
  }
};

TEST_P(CharacterSetTexts, TheSixteenBitCopyIsTheTextInTheSetsCodePage) {
  auto store = Store();
  ASSERT_TRUE(store->SetText(kWide, GetParam().text));
  EXPECT_EQ(Copy(*store, kWide), GetParam().utf16Copy);
  Set(*store, kAlias, GetParam().text);  // no copy set: one is built from the text
  EXPECT_EQ(Copy(*store, kAlias), GetParam().utf16Copy);
}

TEST_P(CharacterSetTexts, EveryFileFormatGivesTheSameBytesBack) {
  for (const char* name : {"t.csa", "t.csu", "t.cst"}) {
    SCOPED_TRACE(name);
    auto store = Store();
    store->SetText(kWide, GetParam().text);
    Set(*store, kNarrow, GetParam().text.substr(0, 4));
    const std::string bytes = Save(*store, name);
    auto loaded = Store();
    Load(*loaded, name, bytes);
    EXPECT_EQ(Describe(ReadElementValue(*loaded, kWide)), "\"" + GetParam().text + "\"");
    EXPECT_EQ(Describe(ReadElementValue(*loaded, kNarrow)),
              "\"" + GetParam().text.substr(0, 4) + "\"");
    // An 8-bit file carries no 16-bit copy: the reader widens each byte, as the format has it.
    if (std::string(name) == "t.csu") {
      EXPECT_EQ(Copy(*loaded, kWide), GetParam().utf16Copy);
    }
  }
}

// A 16-bit file holds each text as its characters, little-endian.
TEST_P(CharacterSetTexts, SixteenBitFilesHoldTheCharacters) {
  auto store = Store();
  store->SetText(kWide, GetParam().text);
  EXPECT_NE(Save(*store, "u.csu").find(LittleEndian(GetParam().utf16Copy)), std::string::npos);
}

// Files written earlier: this program wrote every text's characters as Windows-1251, and an
// older one wrote each byte as the character of that number. Their characters are read as the
// letters they are: one the set cannot keep is read as "?", and the user is told.
TEST_P(CharacterSetTexts, SixteenBitFilesWrittenEarlierTellTheLettersTheSetCannotKeep) {
  auto store = Store();
  Set(*store, kNarrow, GetParam().text.substr(0, 4));
  std::string bytes = Save(*store, "old.csu");
  const std::string units = LittleEndian(Copy(*store, kNarrow));
  const std::size_t at = bytes.find(units);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, units.size(), GetParam().earlierUnits);
  auto loaded = Store();
  Load(*loaded, "old.csu", bytes);
  EXPECT_EQ(Describe(ReadElementValue(*loaded, kNarrow)), "\"" + GetParam().text8 + "\"");
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_NE(host.warnings[0].find(
                "cannot keep; each is read as \"?\":\nParam 1004: " + GetParam().told + "\n"),
            std::string::npos)
      << host.warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Sets, CharacterSetTexts,
    ::testing::Values(
        // Latin 1: "Grüße"; earlier this program wrote ü and ß as the Cyrillic ь and Я.
        CharacterSetCase{"Latin1", character_set::kLatin1, "Gr\xFC\xDF\x65",
                         std::string("\0G\0r\0\xFC\0\xDF\0e", 10),
                         std::string("G\0r\0\x4C\x04\x2F\x04", 8), "Gr??", "U+044C, U+042F"},
        // Cyrillic: "Жена"; an older program wrote each Windows-1251 byte as its number.
        CharacterSetCase{"Cyrillic", character_set::kCyrillic, "\xC6\xE5\xED\xE0",
                         std::string("\x04\x16\x04\x35\x04\x3D\x04\x30", 8),
                         std::string("\xC6\0\xE5\0\xED\0\xE0\0", 8), "????",
                         "U+00C6, U+00E5, U+00ED, U+00E0"}),
    [](const ::testing::TestParamInfo<CharacterSetCase>& info) { return info.param.name; });

}  // namespace
