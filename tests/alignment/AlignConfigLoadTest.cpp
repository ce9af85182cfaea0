// Filling the alignment store from an alignment configuration file: which file is read, what
// is copied, the missing-parameter question and malformed values.

#include <gtest/gtest.h>

#include <fstream>

#include "model/ParamTypes.h"
#include "model/RuleFileFixture.h"
#include "tests/alignment/FakeAlignHost.h"

namespace {

// The expected question is this text, then one line for each element listed, then
// kMissingQuestion. Tests compare it whole, so a change of wording or line breaks in the loader
// must be made here too.
const char kMissingIntro[] =
    "The following parameter values were either not found\n"
    "in the alignment configuration file or were invalid:\n\n";
// Each listed element ends its own line, so the newline at the start here leaves a blank line
// between the list and the question.
const char kMissingQuestion[] =
    "\nDefault values have been assigned for these missing parameters.\n"
    "Do you wish to continue Preparation for Alignment?";

// Each test writes a small file or an edited copy of the installed one, loads it into `store`, and
// then reads the elements and their missing marks back. `alignHost` stands for the user: `answers`
// is set before a load, and `questions` and `warnings` hold what the load showed.
class AlignConfigLoadTest : public RuleFileFixture {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    return WriteRules(content, name);
  }
  // The installed align.cfg with one line replaced (or removed, for an empty replacement).
  std::string InstalledWith(const std::string& line, const std::string& replacement) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/align.cfg");
    std::string content;
    // Whole lines are compared, and each line equal to `line` is replaced, in whatever section it
    // stands. If none matches, the copy equals the installed file, so `line` must follow
    // data/align.cfg exactly. A replacement may hold several lines.
    for (std::string read; std::getline(in, read);)
      if (read != line)
        content += read + "\n";
      else if (!replacement.empty())
        content += replacement + "\n";
    // Every call uses this one name, so a test loads an edited file before it makes the next.
    return Write("edited.cfg", content);
  }
  // The store hands out untyped pointers, so the cast must fit the parameter: ten-byte records for
  // 920 and 921, while 900 and 905 are read as 16-bit numbers.
  RawBytes10& Coefficients(const CParamIndex& index) {
    return *static_cast<RawBytes10*>(store[index]);
  }
  std::uint8_t Byte(const CParamIndex& index) { return *static_cast<std::uint8_t*>(store[index]); }

  std::string folder = Folder();
  FakeAlignHost alignHost;
  // Members are built in the order they are declared, so this must stay below `alignHost`, which
  // its constructor takes.
  CAlignParamStore store{0, 0, AlignRuleFile(), alignHost};
};

TEST_F(AlignConfigLoadTest, TheInstalledFileFillsEveryElementWithoutAQuestion) {
  ASSERT_TRUE(store.LoadConfigFile(false, std::string(QV_SOURCE_DIR) + "/data/align.cfg"));
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kPresent));
  EXPECT_TRUE(alignHost.questions.empty());
  EXPECT_TRUE(alignHost.warnings.empty());
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(900, 8)]), 4000);
  // Coefficient types count from 0, so type 5 is the sixth number of
  // Value3.4=512,512,1024,128,128,116,116, which is 116.
  EXPECT_EQ(CAlignParamStore::Get920Coef(5, Coefficients(CParamIndex(920, 3, 4)).data()), 116);
}

TEST_F(AlignConfigLoadTest, AnEmptyFileAsksAboutTheFirstFiveMissingElements) {
  alignHost.answers = {false};
  EXPECT_FALSE(store.LoadConfigFile(false, Write("empty.cfg", "")));
  ASSERT_EQ(alignHost.questions.size(), 1u);
  EXPECT_EQ(alignHost.questions[0], std::string(kMissingIntro) +
                                        "Tx Calibration Frequency [900.0]\n"
                                        "Tx Calibration Frequency [900.1]\n"
                                        "Tx Calibration Frequency [900.2]\n"
                                        "Tx Calibration Frequency [900.3]\n"
                                        "Tx Calibration Frequency [900.4]\n...\n" +
                                        kMissingQuestion);
  // The same file now loads with true: when values are missing, the result is the user's answer
  // and not a verdict on the file.
  alignHost.answers = {true};
  EXPECT_TRUE(store.LoadConfigFile(false, Write("empty.cfg", "")));
}

// The hardware code is the radio's: a file's [901] is not read, and a file without one lacks
// nothing.
TEST_F(AlignConfigLoadTest, TheHardwareCodeIsNeverTakenFromTheFile) {
  // Set before the load and different from the file's XX9, so that a value copied from the file
  // would show.
  store.SetText(CParamIndex(901, 1), "AK1");
  const std::string path = InstalledWith("[902]", "[901]\nValue1=XX9\nValue2=??\n[902]");
  EXPECT_TRUE(store.LoadConfigFile(false, path));
  EXPECT_TRUE(alignHost.questions.empty());
  std::string productType;
  store.GetText(CParamIndex(901, 1), productType);
  EXPECT_EQ(productType, "AK1");
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kPresent));

  // What is missing is listed without the hardware code's pieces.
  alignHost.answers = {true};
  // Renaming the section header hides 910 while the file stays well formed. With one element
  // missing, the list has no "..." line.
  EXPECT_TRUE(store.LoadConfigFile(false, InstalledWith("[910]", "[9100]")));
  ASSERT_EQ(alignHost.questions.size(), 1u);
  EXPECT_EQ(alignHost.questions[0],
            std::string(kMissingIntro) + "TCXO Frequency [910]\n" + kMissingQuestion);
}

TEST_F(AlignConfigLoadTest, RxOnlyCopiesTheReceiverParametersAndAsksNothing) {
  *static_cast<std::uint8_t*>(store[CParamIndex(925)]) = 200;
  // Value2 of 905 goes to element 2. Element 0 is not given and is marked missing, yet no question
  // is asked.
  const std::string path = Write("rx.cfg", "[925]\nValue=7\n[932]\nValue=33\n[905]\nValue2=1000\n");
  EXPECT_TRUE(store.LoadConfigFile(true, path));
  EXPECT_TRUE(alignHost.questions.empty());
  EXPECT_EQ(Byte(CParamIndex(925)), 200);  // a transmitter parameter stays as it was
  EXPECT_EQ(Byte(CParamIndex(932)), 33);
  EXPECT_FALSE(store.IsMissing(CParamIndex(932)));
  EXPECT_EQ(*static_cast<std::uint16_t*>(store[CParamIndex(905, 2)]), 1000);
  EXPECT_TRUE(store.IsMissing(CParamIndex(905, 0)));
  EXPECT_EQ(Byte(CParamIndex(933)), 128);
}

// One file is loaded under both bands, so the band alone decides whether the lack of 921 raises a
// question.
TEST_F(AlignConfigLoadTest, MissingSecondBandMatrixMattersForTheDualBandRadioOnly) {
  const std::string path = InstalledWith("[921]", "[9210]");
  alignHost.band = "TS";
  EXPECT_TRUE(store.LoadConfigFile(false, path));
  EXPECT_TRUE(alignHost.questions.empty());
  alignHost.band = "XB";
  alignHost.answers = {true};
  EXPECT_TRUE(store.LoadConfigFile(false, path));
  ASSERT_EQ(alignHost.questions.size(), 1u);
  EXPECT_NE(alignHost.questions[0].find("Tx Alignment Data Band 1 [921.0.0]\n"), std::string::npos);
  EXPECT_TRUE(store.IsMissing(CParamIndex(921, 0, 0)));
}

TEST_F(AlignConfigLoadTest, ACoefficientLineSetsTheCoefficientsItGives) {
  RawBytes10 before;
  // A filler that no number in the edited lines equals, so a coefficient the line leaves out can
  // be told from one it sets.
  before.fill(0x77);
  Coefficients(CParamIndex(920, 3, 4)) = before;
  Coefficients(CParamIndex(920, 3, 5)) = before;
  EXPECT_TRUE(store.LoadConfigFile(
      false, InstalledWith("Value3.4=512,512,1024,128,128,116,116", "Value3.4=1,2,300")));
  const auto* record = Coefficients(CParamIndex(920, 3, 4)).data();
  EXPECT_EQ(CAlignParamStore::Get920Coef(0, record), 1);
  EXPECT_EQ(CAlignParamStore::Get920Coef(2, record), 300);
  EXPECT_EQ(CAlignParamStore::Get920Coef(3, record), 0x77);  // kept
  EXPECT_FALSE(store.IsMissing(CParamIndex(920, 3, 4)));

  // An empty piece is skipped: the next number goes to the next coefficient type.
  EXPECT_TRUE(store.LoadConfigFile(
      false, InstalledWith("Value3.5=512,512,1024,128,128,120,120", "Value3.5=5,,6")));
  record = Coefficients(CParamIndex(920, 3, 5)).data();
  EXPECT_EQ(CAlignParamStore::Get920Coef(0, record), 5);
  // With 5,,6 the 6 lands in type 1, not type 2: the empty piece does not use up a type.
  EXPECT_EQ(CAlignParamStore::Get920Coef(1, record), 6);
}

TEST_F(AlignConfigLoadTest, MalformedValuesAreMissingAndNeverSent) {
  struct Case {
    const char* line;
    const char* replacement;
    CParamIndex element;
    const char* name;
  };
  // The limits are passed by one: 256 does not fit the fourth coefficient, though the third takes
  // 300, and 65536 does not fit 16 bits. For 953, 16 is refused although it is a plain number.
  const Case cases[] = {
      {"Value3.4=512,512,1024,128,128,116,116", "Value3.4=1,x,3", CParamIndex(920, 3, 4),
       "Tx Alignment Data"},
      {"Value3.4=512,512,1024,128,128,116,116", "Value3.4=1,2,3,256", CParamIndex(920, 3, 4),
       "Tx Alignment Data"},
      {"Value3.4=512,512,1024,128,128,116,116", "Value3.4=65536", CParamIndex(920, 3, 4),
       "Tx Alignment Data"},
      {"Value3.4=512,512,1024,128,128,116,116", "Value3.4=-1", CParamIndex(920, 3, 4),
       "Tx Alignment Data"},
      {"Value=128", "Value=99999999999", CParamIndex(910), "TCXO Frequency"},
      {"Value=5", "Value=five", CParamIndex(953), "Microphone Gain"},
      {"Value=5", "Value=16", CParamIndex(953), "Microphone Gain"},
  };
  for (const Case& c : cases) {
    // The host and the store serve all the cases, so the earlier question is dropped for the count
    // of one below to hold.
    alignHost.questions.clear();
    alignHost.answers = {false};
    EXPECT_FALSE(store.LoadConfigFile(false, InstalledWith(c.line, c.replacement)))
        << c.replacement;
    EXPECT_TRUE(store.IsMissing(c.element)) << c.replacement;
    if (c.element.GetIndex() == 920) {
      // One bad number voids the whole record: after 1,x,3 not even the leading 1 is kept.
      EXPECT_EQ(Coefficients(c.element), RawBytes10{}) << c.replacement;
    }
    ASSERT_EQ(alignHost.questions.size(), 1u) << c.replacement;
    const std::string named = std::string(c.name) + " [" + ParamIndexText(c.element) + "]\n";
    // Searched for rather than compared whole, since a line such as Value=5 may be replaced in
    // other sections too, and their elements are then listed as well.
    EXPECT_NE(alignHost.questions[0].find(named), std::string::npos) << alignHost.questions[0];
  }
}

TEST_F(AlignConfigLoadTest, AFileThatCannotBeReadStopsThePreparationWithAWarning) {
  *static_cast<std::uint8_t*>(store[CParamIndex(925)]) = 200;
  store.SetCheckList(false);
  EXPECT_FALSE(store.LoadConfigFile(false, folder + "none.cfg"));
  // The value for 925 comes before the faulty third line. That 925 still holds 200 afterwards
  // shows that nothing is copied from a file that fails further down.
  EXPECT_FALSE(store.LoadConfigFile(false, Write("bad.cfg", "[925]\nValue=1\n[9x]\n")));
  EXPECT_EQ(
      alignHost.warnings,
      (std::vector<std::string>{
          "The following alignment configuration file was not found:\n" + folder + "none.cfg",
          "An error occurred reading the Alignment Configuration File:\nInvalid characters in "
          "section name (line 3 of " +
              folder + "bad.cfg)\n\nThis process will be terminated."}));
  EXPECT_EQ(Byte(CParamIndex(925)), 200);
  // Neither failed load marked an element as missing.
  EXPECT_TRUE(store.IsCheckListAll(CAlignParamStore::kPresent));
}

TEST_F(AlignConfigLoadTest, TheConfiguredFileIsTheAFileElseTheSettingsPath) {
  // The two files give 932 different values, so the byte read back tells which file was loaded.
  Write("settings.cfg", "[932]\nValue=1\n");
  Write("command.cfg", "[932]\nValue=2\n");
  alignHost.configurationFilePath = folder + "settings.cfg";
  EXPECT_TRUE(store.LoadConfigFile(true));
  EXPECT_EQ(Byte(CParamIndex(932)), 1);

  // A relative settings path is completed with the start directory.
  alignHost.configurationFilePath = "settings.cfg";
  // The parser is given the start directory, here the test's folder, which completes the bare file
  // name.
  alignHost.commandLine = CCommandLineParser(folder);
  EXPECT_TRUE(store.LoadConfigFile(true));

  // The settings path still leads to a file that gives 1, so reading 2 shows that /A goes before
  // it.
  alignHost.commandLine.Parse({"/A", folder + "command.cfg"},
                              [](const std::string& text) { ADD_FAILURE() << text; });
  EXPECT_TRUE(store.LoadConfigFile(true));
  EXPECT_EQ(Byte(CParamIndex(932)), 2);

  // A file the user chose is read by its full path, under /A too.
  EXPECT_TRUE(store.LoadConfigFile(true, folder + "settings.cfg"));
  EXPECT_EQ(Byte(CParamIndex(932)), 1);

  // A new parser forgets /A, which would otherwise be taken before the settings path, and the
  // folder set there would not be tried.
  alignHost.commandLine = CCommandLineParser(folder);
  alignHost.configurationFilePath = folder;
  EXPECT_FALSE(store.LoadConfigFile(true));
  EXPECT_EQ(alignHost.warnings.back(),
            "The alignment configuration file path must contain a valid filename.");
}

}  // namespace
