// Customisation files that earlier builds of the program saved (tests/data/older-files, whose
// note says which build saved each and how) open in today's program through File > Open, each
// with the values it was saved with, and the templates among them make a new customisation
// through File > New. The texts' 16-bit copies are compared with the letters' Unicode code
// points. A rule change that strands a file saved before it fails here.

#include <filesystem>
#include <string>
#include <vector>

#include "InstalledProgram.h"
#include "model/StoreSnapshot.h"
#include "model/TabIndex.h"

namespace {

namespace fs = std::filesystem;

const std::string kOlderFiles = QV_SOURCE_DIR "/tests/data/older-files/";

// One set of files that one build saved from one customisation: "<name>.cst", ".ctt", ".csa"
// and ".csu" at Engineering level, "<name>-binary.csa" and "-binary.csu" below it.
struct OlderFileSet {
  std::string name;
  bool cyrillic;
  // Its .csu file holds the texts' 16-bit copies as the letters they are; an older build wrote
  // those of Latin 1 texts through the Windows-1251 code page.
  bool csuCopiesLetters = true;
};

// The values the files were saved with; the template leaves out the carriers (1220).
struct SavedValue {
  CParamIndex index;
  std::string value;  // as Describe gives it
};
const SavedValue kNumbers[] = {
    {CParamIndex(1350), "7"},
    {CParamIndex(1400), "4242"},
    {CParamIndex(1210), "200"},
    {CParamIndex(2460), "123"},
    {CParamIndex(3460, 1, 1), "9"},
    {CParamIndex(3461, 1, 1), "1"},
    {CParamIndex(3461, 2, 3), "1"},
    {CParamIndex(3461, 2, 4), "0"},
    {CParamIndex(1102), "\"12345678\""},
    {CParamIndex(2923), "TSI 262:1:4242"},
    {CParamIndex(5530), "\"00C0FFEE\""},
};
const CParamIndex kCarrier(1220, 1);
const CParamIndex kTexts[] = {CParamIndex(3100, 1), CParamIndex(3100, 2)};

// The texts in the customisation's code page, and the Unicode letters they are.
struct SavedText {
  std::string bytes;
  std::u16string letters;
};
const SavedText kLatin1Texts[] = {
    {"Feuerwehr \xDC"
     "b",
     u"Feuerwehr \u00DCb"},
    {"Men\xFC \xE9t\xE9 \xDF", u"Men\u00FC \u00E9t\u00E9 \u00DF"},
};
// The Latin 1 texts' copies that the older build wrote through Windows-1251 ("Feuerwehr Ьb"): a
// Latin 1 customisation cannot keep those letters, so the file opens with "?" in their place in
// the texts and their copies alike (the radio takes what the window shows), and the user told
// which texts hold them.
const SavedText kLatin1TextsThroughWindows1251[] = {
    {"Feuerwehr ?b", u"Feuerwehr ?b"},
    {"Men? ?t? ?", u"Men? ?t? ?"},
};
const char kLettersNotKept[] =
    "The file's texts hold letters the Character Set Latin 1 cannot keep; each is read as "
    "\"?\":\nParam 3100[1]: U+042C\nParam 3100[2]: U+044C, U+0439, U+042F\n"
    "Mend them on their pages, or set them to their defaults.";
const SavedText kCyrillicTexts[] = {
    {"\xCF\xEE\xE6\xE0\xF0\xED\xFB\xE5", u"\u041F\u043E\u0436\u0430\u0440\u043D\u044B\u0435"},
    {"\xCC\xE5\xED\xFE \xB9"
     "1",
     u"\u041C\u0435\u043D\u044E \u21161"},
};

class OlderFiles : public InstalledProgram, public ::testing::WithParamInterface<OlderFileSet> {
 protected:
  void ExpectSavedValues(const std::string& file, bool fromTemplate, bool copiesLetters = true) {
    SCOPED_TRACE(file);
    if (copiesLetters) {
      for (const ShownMessage& message : shown) ADD_FAILURE() << message.text;
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, kLettersNotKept);
      EXPECT_EQ(Doc().GetTabGroupValidated(kMenuTab), 0);
    }
    shown.clear();
    EXPECT_EQ(Doc().GetFileHeader().GetUserText(), "Kept file " + GetParam().name);
    EXPECT_EQ(Describe(ReadElementValue(Doc(), CParamIndex(8301))),
              GetParam().cyrillic ? "5" : "1");
    for (const SavedValue& saved : kNumbers)
      EXPECT_EQ(Describe(ReadElementValue(Doc(), saved.index)), saved.value)
          << ParamIndexText(saved.index);
    if (!fromTemplate) {
      EXPECT_EQ(Describe(ReadElementValue(Doc(), kCarrier)), "1234");
    }
    const SavedText* texts = GetParam().cyrillic ? kCyrillicTexts
                             : copiesLetters     ? kLatin1Texts
                                                 : kLatin1TextsThroughWindows1251;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Describe(ReadElementValue(Doc(), kTexts[i])), "\"" + texts[i].bytes + "\"");
      EXPECT_TRUE(WideCopy(Doc(), kTexts[i]) == texts[i].letters) << ParamIndexText(kTexts[i]);
    }
  }
};

TEST_P(OlderFiles, OpenWithTheValuesTheyWereSavedWith) {
  const std::string& name = GetParam().name;
  for (const char* extension : {".cst", ".csa", ".csu"}) {
    Open(kOlderFiles + name + extension);
    EXPECT_EQ(Doc().GetPathName(), kOlderFiles + name + extension);
    ExpectSavedValues(name + extension, false,
                      GetParam().csuCopiesLetters || std::string(extension) != ".csu");
  }
  // Below Engineering and Field levels the text names hold binary files, and open as such: as
  // after the log-on of a Service user, and at Engineering level too.
  for (const int level : {2, 3}) {
    Doc().SetAccessLevel(level);
    for (const char* extension : {"-binary.csa", "-binary.csu"}) {
      Open(kOlderFiles + name + extension);
      EXPECT_EQ(Doc().GetPathName(), kOlderFiles + name + extension);
      ExpectSavedValues(name + extension, false);
    }
  }
  // A template of the installation makes File > New.
  fs::copy_file(kOlderFiles + name + ".ctt", Installed(name + ".ctt"));
  Choose(name + ".ctt");
  Run(cmd::FileNew);
  EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst"));
  ExpectSavedValues(name + ".ctt", true);
}

INSTANTIATE_TEST_SUITE_P(SavedByEarlierBuilds, OlderFiles,
                         ::testing::Values(OlderFileSet{"latin1-cc16ef6", false},
                                           OlderFileSet{"cyrillic-cc16ef6", true},
                                           OlderFileSet{"latin1-bdecdf6", false, false}),
                         [](const ::testing::TestParamInfo<OlderFileSet>& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
