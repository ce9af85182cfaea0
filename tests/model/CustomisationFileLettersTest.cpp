// Letters a customisation file holds as 16-bit characters (a .csu file's texts, a binary file's
// 16-bit strings) are read in the character set of the customisation the file holds, wherever
// in the file its set stands and whatever set the store held before: each letter comes back as
// itself, or as "?" that the user is told of, never as another letter.

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"
#include "model/CharacterSet.h"
#include "model/TabIndex.h"
#include "platform/CodePage.h"

namespace {

struct LettersCase {
  const char* name;
  int characterSet;
  int otherSet;            // the set the store held before the file was opened
  std::string bytes;       // a text of the set's code page, as the customisation keeps it
  std::u16string letters;  // the letters those bytes are
  // A text that keeps no 16-bit copy, of letters its radio shows as themselves.
  std::string narrowBytes;
  std::u16string narrowLetters;
  std::u16string copied;  // letters of a 16-bit copy, some outside the set's code page
  std::u16string read;    // what the copy's letters read as in the set
  std::string told;       // the warning's words for each letter the set cannot keep
  // The letter of the texts that the set's radio would not show, told after the file is opened.
  std::string notShown;
};

class CustomisationFileLetters : public CustomisationFileFixture,
                                 public ::testing::WithParamInterface<LettersCase> {
 protected:
  static constexpr const char* kMoreRules =
      "3120,TYPE_STRING,,,,Emergency Status Text,size=17,tab=4\n"
      "3133,TYPE_STRING,,,,Status Text,size=8\n"
      "8301,TYPE_BYTE,0,60,1,Character Set,c=Latin 1,c=Cyrillic,c=Unicode (UCS-2),"
      "c=Unicode (UTF-16)\n";
  static inline const CParamIndex kCopied{3120};       // keeps a 16-bit copy, set as the radio does
  static inline const CParamIndex kAlias{3300, 1, 2};  // keeps a copy built from its text
  static inline const CParamIndex kNarrow{3133};       // keeps none

  std::unique_ptr<CustomisationStore> Store(int characterSet) {
    auto store = FilledStore(3, kMoreRules);
    store->AddParameter(kCopied, TYPE_STRING);
    store->AddParameter(kNarrow, TYPE_STRING);
    store->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
    Set(*store, CParamIndex(character_set::kParameter), static_cast<std::uint8_t>(characterSet));
    return store;
  }

  // A store of the case's set: its texts in the set's code page, and the copy of letters outside
  // it behind an 8-bit "A".
  std::unique_ptr<CustomisationStore> FileStore() {
    auto store = Store(GetParam().characterSet);
    Set(*store, kAlias, GetParam().bytes);
    Set(*store, kNarrow, GetParam().narrowBytes);
    Set(*store, kCopied, std::string("A"));
    const std::string copy =
        platform::Ucs2ToBytes(GetParam().copied, platform::ByteOrder::BigEndian);
    store->SetUnicode(kCopied, reinterpret_cast<const unsigned char*>(copy.data()),
                      static_cast<int>(copy.size()));
    return store;
  }

  static std::u16string CopyOf(CustomisationStore& store, const CParamIndex& index) {
    const unsigned char* data = nullptr;
    int length = 0;
    store.GetUnicode(index, data, length);
    const std::u16string letters = platform::Ucs2FromBytes(
        std::string(reinterpret_cast<const char*>(data), length), platform::ByteOrder::BigEndian);
    return letters.substr(0, letters.find(u'\0'));
  }
  // A text as the letters it is in the set's code page.
  static std::u16string LettersOf(CustomisationStore& store, const CParamIndex& index) {
    return platform::ToUcs2(std::get<std::string>(ReadElementValue(store, index)),
                            character_set::TextCodePage(GetParam().characterSet));
  }
  static std::string LittleEndian(const std::u16string& letters) {
    return platform::Ucs2ToBytes(letters, platform::ByteOrder::LittleEndian);
  }

  // The bytes of a binary file (typed records) of FileStore, whose copied text is its letters as
  // a 16-bit string, as a program built for 16-bit strings writes one.
  std::string BinaryFileWithSixteenBitString() {
    auto store = FileStore();
    std::string bytes = Save(*store, "t.dat");
    const std::string record = std::string("\x30\x0C\0\0", 4) + std::string(8, '\xFF') +
                               std::string("\x05\0\0\0", 4) + "\x01" + "A";
    const std::size_t at = bytes.find(record);
    EXPECT_NE(at, std::string::npos);
    const std::string wide = "\xFF\xFE\xFF" +
                             std::string(1, static_cast<char>(GetParam().copied.size())) +
                             LittleEndian(GetParam().copied);
    return bytes.replace(at + record.size() - 2, 2, wide);
  }

  // The .csu file's bytes without the line of its character set.
  static std::string WithoutCharacterSet(std::string bytes) {
    const std::string lineEnd = LittleEndian(u"\r\n");
    const std::size_t at = bytes.find(LittleEndian(u"[8301]"));
    EXPECT_NE(at, std::string::npos);
    const std::size_t start = bytes.rfind(lineEnd, at) + lineEnd.size();
    bytes.erase(start, bytes.find(lineEnd, at) + lineEnd.size() - start);
    EXPECT_EQ(bytes.find(LittleEndian(u"8301")), std::string::npos);
    return bytes;
  }

  // The file `bytes` opened in a store of `heldSet`, which has each letter back as itself or as
  // "?" that the user is told of.
  std::unique_ptr<CustomisationStore> OpenedAs(const std::string& name, const std::string& bytes,
                                               int heldSet) {
    SCOPED_TRACE(name);
    host.warnings.clear();
    auto loaded = Store(heldSet);
    Load(*loaded, name, bytes);
    ExpectLettersBackOrTold(*loaded);
    return loaded;
  }

  void ExpectLettersBackOrTold(CustomisationStore& loaded) {
    EXPECT_EQ(LettersOf(loaded, kAlias), GetParam().letters);
    EXPECT_EQ(CopyOf(loaded, kAlias), GetParam().letters);
    EXPECT_EQ(LettersOf(loaded, kNarrow), GetParam().narrowLetters);
    EXPECT_EQ(LettersOf(loaded, kCopied), GetParam().read);
    EXPECT_EQ(CopyOf(loaded, kCopied), GetParam().copied);
    const std::string mend = "\nMend them on their pages, or set them to their defaults.";
    std::vector<std::string> told = {"The file's texts hold letters the Character Set " +
                                     GetParam().told + mend};
    if (!GetParam().notShown.empty())
      told.push_back("The radio cannot show these letters as they are typed:\n" +
                     GetParam().notShown + mend);
    EXPECT_EQ(host.warnings, told);
    EXPECT_FALSE(loaded.GetTabGroupValidated(4));
    EXPECT_TRUE(loaded.GetTabGroupValidated(kGeneralTab));
  }
};

TEST_P(CustomisationFileLetters, EachLetterComesBackAsItselfOrAsAQuestionMarkThatIsTold) {
  auto store = FileStore();
  const std::string csu = Save(*store, "t.csu");
  EXPECT_NE(csu.find(LittleEndian(GetParam().letters)), std::string::npos);
  EXPECT_NE(csu.find(LittleEndian(GetParam().narrowLetters)), std::string::npos);
  // The file's set decides, though the store held another and the set stands after the texts.
  auto loaded = OpenedAs("t.csu", csu, GetParam().otherSet);
  // Saved again and opened again, it reads the same.
  OpenedAs("again.csu", Save(*loaded, "again.csu"), GetParam().otherSet);
  // A file without a set holds the letters of the one the store holds already: the blank
  // template's, as with every value a file lacks.
  OpenedAs("no-set.csu", WithoutCharacterSet(csu), GetParam().characterSet);
  // A binary file's 16-bit strings are read in the same way.
  OpenedAs("t.dat", BinaryFileWithSixteenBitString(), GetParam().otherSet);
}

// "AЖé中": Ж is in every code page but Latin 1, é only in Latin 1, 中 in none. A Cyrillic
// customisation keeps « as itself, though its radio would not show it.
INSTANTIATE_TEST_SUITE_P(
    Sets, CustomisationFileLetters,
    ::testing::Values(
        LettersCase{"Latin1", character_set::kLatin1, character_set::kCyrillic,
                    "Gr\xFC\xDF\x65 \xC0", u"Grüße À", "\xFC\xDF\xE9", u"üßé", u"AЖé中", u"A?é?",
                    "Latin 1 cannot keep; each is read as \"?\":\nParam 3120: U+0416, U+4E2D", ""},
        LettersCase{"Cyrillic", character_set::kCyrillic, character_set::kLatin1,
                    "\xC6\xE5\xED\xE0 \xB9\xAB", u"Жена №«", "\xC6\xE5\xED\xE0", u"Жена", u"AЖé中",
                    u"AЖ??",
                    "Cyrillic cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D",
                    "Param 3300[1][2]: \xAB (U+00AB)"},
        LettersCase{
            "Ucs2", character_set::kUcs2, character_set::kLatin1, "\xC6\xE5\xED\xE0 \xB9\x31",
            u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖé中", u"AЖ??",
            "Unicode (UCS-2) cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D", ""},
        LettersCase{
            "Utf16", character_set::kUtf16, character_set::kLatin1, "\xC6\xE5\xED\xE0 \xB9\x31",
            u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖé中", u"AЖ??",
            "Unicode (UTF-16) cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D", ""},
        // A set the rule does not list, as a file may hold: the store keeps its texts in
        // Windows-1251, and the file's letters are read so.
        LettersCase{"UnlistedSet", 7, character_set::kLatin1, "\xC6\xE5\xED\xE0 \xB9\x31",
                    u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖé中", u"AЖ??",
                    "7 cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D", ""}),
    [](const ::testing::TestParamInfo<LettersCase>& info) { return info.param.name; });

}  // namespace
