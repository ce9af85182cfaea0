// Letters a customisation file holds as 16-bit characters (a .csu file's texts, a binary file's
// 16-bit strings) are read in the character set of the customisation the file holds, wherever
// in the file its set stands and whatever set the store held before: each letter comes back as
// itself, or as "?" that the user is told of, never as another letter. A 16-bit set's text that
// keeps a 16-bit copy keeps every letter of UCS-2 there; a letter beyond U+FFFF is one "?".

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
  std::u16string read;  // what the file's letters of the text that keeps a copy read as
  std::string told;     // the warning's words for each letter the set cannot keep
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
  static inline const CParamIndex kCopied{3120};       // keeps a copy: the file's letters below
  static inline const CParamIndex kAlias{3300, 1, 2};  // keeps a copy built from its text
  static inline const CParamIndex kNarrow{3133};       // keeps none
  // Ж is in every code page but Latin 1, é only in Latin 1, 中 in none, 😀 not even in UCS-2.
  static inline const std::u16string kFileLetters = u"AЖé中\U0001F600";

  std::unique_ptr<CustomisationStore> Store(int characterSet) {
    auto store = FilledStore(3, kMoreRules);
    store->AddParameter(kCopied, TYPE_STRING);
    store->AddParameter(kNarrow, TYPE_STRING);
    store->AddParameter(CParamIndex(character_set::kParameter), TYPE_BYTE);
    Set(*store, CParamIndex(character_set::kParameter), static_cast<std::uint8_t>(characterSet));
    return store;
  }

  // A store of the case's set, its texts in the set's code page; the copied text is "A", which
  // the files below replace by kFileLetters.
  std::unique_ptr<CustomisationStore> FileStore() {
    auto store = Store(GetParam().characterSet);
    Set(*store, kAlias, GetParam().bytes);
    Set(*store, kNarrow, GetParam().narrowBytes);
    Set(*store, kCopied, std::string("A"));
    return store;
  }

  // A .csu file of FileStore whose copied text holds kFileLetters, as a file of another program,
  // or of a customisation of another set, may hold them.
  std::string CsuFileWithLetters() {
    auto store = FileStore();
    std::string bytes = Save(*store, "t.csu");
    const std::size_t line = bytes.find(LittleEndian(u"[3120]"));
    const std::size_t at = bytes.find(LittleEndian(u"\"A\""), line);
    EXPECT_NE(at, std::string::npos);
    return bytes.replace(at + 2, 2, LittleEndian(kFileLetters));
  }

  static std::u16string CopyOf(CustomisationStore& store, const CParamIndex& index) {
    const unsigned char* data = nullptr;
    int length = 0;
    store.GetUnicode(index, data, length);
    const std::u16string letters = platform::Ucs2FromBytes(
        std::string(reinterpret_cast<const char*>(data), length), platform::ByteOrder::BigEndian);
    return letters.substr(0, letters.find(u'\0'));
  }
  // A text's 8-bit text as the letters it is in the set's code page.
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
                             std::string(1, static_cast<char>(kFileLetters.size())) +
                             LittleEndian(kFileLetters);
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
  // "?" that the user is told of; a file saved from an opened one holds only letters kept.
  std::unique_ptr<CustomisationStore> OpenedAs(const std::string& name, const std::string& bytes,
                                               int heldSet, bool holdsLettersNotKept = true) {
    SCOPED_TRACE(name);
    host.warnings.clear();
    auto loaded = Store(heldSet);
    Load(*loaded, name, bytes);
    ExpectLettersBackOrTold(*loaded, holdsLettersNotKept);
    return loaded;
  }

  void ExpectLettersBackOrTold(CustomisationStore& loaded, bool holdsLettersNotKept) {
    EXPECT_EQ(LettersOf(loaded, kAlias), GetParam().letters);
    EXPECT_EQ(CopyOf(loaded, kAlias), GetParam().letters);
    EXPECT_EQ(LettersOf(loaded, kNarrow), GetParam().narrowLetters);
    // What the window shows, the copy holds, the 8-bit text in the code page with "?" for a
    // letter of the copy it lacks.
    EXPECT_EQ(character_set::LettersOf(loaded, kCopied), GetParam().read);
    EXPECT_EQ(CopyOf(loaded, kCopied), GetParam().read);
    EXPECT_EQ(
        std::get<std::string>(ReadElementValue(loaded, kCopied)),
        platform::ToCodePage(GetParam().read, character_set::TextCodePage(GetParam().characterSet))
            .text);
    const std::string mend = "\nMend them on their pages, or set them to their defaults.";
    std::vector<std::string> told;
    if (holdsLettersNotKept)
      told.push_back("The file's texts hold letters the Character Set " + GetParam().told + mend);
    if (!GetParam().notShown.empty())
      told.push_back("The radio cannot show these letters as they are typed:\n" +
                     GetParam().notShown + mend);
    EXPECT_EQ(host.warnings, told);
    EXPECT_EQ(loaded.GetTabGroupValidated(4) != 0, !holdsLettersNotKept);
    EXPECT_TRUE(loaded.GetTabGroupValidated(kGeneralTab));
  }
};

TEST_P(CustomisationFileLetters, EachLetterComesBackAsItselfOrAsAQuestionMarkThatIsTold) {
  const std::string csu = CsuFileWithLetters();
  EXPECT_NE(csu.find(LittleEndian(GetParam().letters)), std::string::npos);
  EXPECT_NE(csu.find(LittleEndian(GetParam().narrowLetters)), std::string::npos);
  // The file's set decides, though the store held another and the set stands after the texts.
  auto loaded = OpenedAs("t.csu", csu, GetParam().otherSet);
  // Saved again and opened again, it reads the same.
  OpenedAs("again.csu", Save(*loaded, "again.csu"), GetParam().otherSet, false);
  // A file without a set holds the letters of the one the store holds already: the blank
  // template's, as with every value a file lacks.
  OpenedAs("no-set.csu", WithoutCharacterSet(csu), GetParam().characterSet);
  // A binary file's 16-bit strings are read in the same way.
  OpenedAs("t.dat", BinaryFileWithSixteenBitString(), GetParam().otherSet);
}

// A Cyrillic customisation keeps « as itself, though its radio would not show it. A 16-bit set
// keeps é and 中 in the copy of the text that keeps one, and 😀 in none.
INSTANTIATE_TEST_SUITE_P(
    Sets, CustomisationFileLetters,
    ::testing::Values(
        LettersCase{"Latin1", character_set::kLatin1, character_set::kCyrillic,
                    "Gr\xFC\xDF\x65 \xC0", u"Grüße À", "\xFC\xDF\xE9", u"üßé", u"A?é??",
                    "Latin 1 cannot keep; each is read as \"?\":\nParam 3120: U+0416, U+4E2D, "
                    "U+1F600",
                    ""},
        LettersCase{"Cyrillic", character_set::kCyrillic, character_set::kLatin1,
                    "\xC6\xE5\xED\xE0 \xB9\xAB", u"Жена №«", "\xC6\xE5\xED\xE0", u"Жена", u"AЖ???",
                    "Cyrillic cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D, "
                    "U+1F600",
                    "Param 3300[1][2]: \xAB (U+00AB)"},
        LettersCase{"Ucs2", character_set::kUcs2, character_set::kLatin1,
                    "\xC6\xE5\xED\xE0 \xB9\x31", u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖé中?",
                    "Unicode (UCS-2) cannot keep; each is read as \"?\":\nParam 3120: U+1F600", ""},
        LettersCase{"Utf16", character_set::kUtf16, character_set::kLatin1,
                    "\xC6\xE5\xED\xE0 \xB9\x31", u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖé中?",
                    "Unicode (UTF-16) cannot keep; each is read as \"?\":\nParam 3120: U+1F600",
                    ""},
        // A set the rule does not list, as a file may hold: the store keeps its texts in
        // Windows-1251, and the file's letters are read so.
        LettersCase{"UnlistedSet", 7, character_set::kLatin1, "\xC6\xE5\xED\xE0 \xB9\x31",
                    u"Жена №1", "\xAB\xA9\xBB", u"«©»", u"AЖ???",
                    "7 cannot keep; each is read as \"?\":\nParam 3120: U+00E9, U+4E2D, U+1F600",
                    ""}),
    [](const ::testing::TestParamInfo<LettersCase>& info) { return info.param.name; });

}  // namespace
