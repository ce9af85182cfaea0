/*
 * Tests how the program's settings are loaded from its INI file, checked, reported on and written
 * back. The fixture writes a complete valid file with chosen entries changed or left out, loads it
 * and compares either the values or the whole error text. A scripted prompt answers the question
 * asked when the file is missing and records it, so a test can also show that nothing was asked.
 * Later tests cover the setters, which must write the file before the value in memory changes, and
 * the list of bands, which is walked with a first and next pair of calls.
 */
#include "app/core/ProgrammerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/stat.h>

#include "app/core/UserPrompt.h"
#include "platform/IniFile.h"
#include "tests/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Gives the preset answer, agreement unless a test changes it, and keeps each question for
// comparison.
class FakePrompt : public UserPrompt {
 public:
  bool AskOkCancel(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> questions;
};

struct Entry {
  std::string section, key;
  std::optional<std::string> value;  // nothing: the line is left out
};

// Fixed start and end of each load report; the tests put the expected entries between them.
const char* const kHead =
    "The following errors occurred when reading the Programmer's\nINI file:\n\n";
const char* const kTail = "\nPlease reinstall the Programmer.";

class ProgrammerSettingsTest : public ::testing::Test {
 protected:
  // A complete valid file with some entries changed or left out.
  void WriteIni(const std::vector<Entry>& changes = {}) {
    std::vector<Entry> entries = {
        {"Version", "Programmer Version", "123451234512345"},
        {"Communications", "Port", "2"},
        {"Communications", "Baud", "19200"},
        {"Alignment", "Messages", "1"},
        {"Alignment", "Use Configuration File", "0"},
        {"Alignment", "Configuration File Path", "/opt/vq/align.cfg"},
        {"Installation", "Directory", "/opt/vq/"},
        {"General", "Audio", "0"},
        {"General", "ValidationWarningEnable", "1"},
        {"General", "Corvane", "1"},
        {"General", "Blank Template", "English.ctt"},
        {"Radio", "Type", "AK3"},
        {"Radio", "Band", "TU"},
    };
    for (const auto& change : changes) {
      for (auto& entry : entries) {
        // Only entries of the list above can be changed: a section or key that is not there is
        // passed over silently, and the test would then load an unchanged file.
        if (entry.section == change.section && entry.key == change.key) entry.value = change.value;
      }
    }
    std::ofstream out(iniPath_);
    std::string section;
    for (const auto& entry : entries) {
      // A heading is written whenever the section changes, so entries of one section must stay
      // together in the list. The heading is written even if its entries are left out.
      if (entry.section != section) out << "[" << (section = entry.section) << "]\n";
      if (entry.value) out << entry.key << "=" << *entry.value << "\n";
    }
  }

  std::string ReadIni() const {
    // Opened in binary mode, so that the exact bytes of the file are compared.
    std::ifstream in(iniPath_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Gives the report of a failed load, or an empty string on success. An exception other than
  // SettingsError is not caught here.
  std::string LoadError(CProgrammerSettings& settings) {
    try {
      settings.Load(iniPath_);
    } catch (const SettingsError& error) {
      return error.what();
    }
    return "";
  }

  FakePrompt prompt_;
  // Must stay declared before the path, whose initialiser asks this folder for it.
  TestFolder folder_{"qv-settings"};
  std::string iniPath_ = folder_.File("qmvprog.ini");
};

TEST_F(ProgrammerSettingsTest, ReadsEveryEntryOfAValidFile) {
  WriteIni();
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  EXPECT_TRUE(prompt_.questions.empty());
  EXPECT_EQ(settings.GetPort(), 2);
  EXPECT_EQ(settings.GetBaud(), 19200);
  EXPECT_EQ(settings.GetAlignmentMessages(), 1);
  EXPECT_EQ(settings.GetUseConfigurationFile(), 0);
  EXPECT_EQ(settings.GetConfigurationFilePath(), "/opt/vq/align.cfg");
  EXPECT_EQ(settings.GetInstallationDir(), "/opt/vq/");
  EXPECT_EQ(settings.GetAudio(), 0);
  EXPECT_EQ(settings.GetValidationWarningEnable(), 1);
  EXPECT_EQ(settings.GetCorvaneExport(), 1);
  EXPECT_EQ(settings.GetBlankTemplate(), "English.ctt");
  EXPECT_EQ(settings.GetConfiguredRadioType(), "AK3");
  EXPECT_EQ(settings.GetConfiguredRadioBand(), "TU");
  EXPECT_EQ(settings.GetRadioType(), "AK3");
  EXPECT_EQ(settings.GetRadioBand(), "TU");
  // The file has neither of these two entries. They are optional: they come back empty and are not
  // reported as missing.
  EXPECT_EQ(settings.GetDevice(), "");
  EXPECT_EQ(settings.GetShortDir(), "");
}

TEST_F(ProgrammerSettingsTest, ReadsTheUncheckedDeviceAndShortDirectory) {
  WriteIni();
  platform::IniFile ini(iniPath_);
  ASSERT_TRUE(ini.WriteString("Communications", "Device", "/dev/serial/by-id/usb-adapter"));
  ASSERT_TRUE(ini.WriteString("Installation", "ShortDir", "/opt/short"));
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  EXPECT_EQ(settings.GetDevice(), "/dev/serial/by-id/usb-adapter");
  // The directory gets a closing slash when it is read, although the file has none.
  EXPECT_EQ(settings.GetShortDir(), "/opt/short/");
}

TEST_F(ProgrammerSettingsTest, SingleEntryCases) {
  // An entry that is absent or empty is missing; one with an unusable value is invalid. Port 257
  // loads because it wraps at 256 to 1, while 255 stays 255 and is out of range. Corvane is
  // lenient: 7 loads, and so does a file without it. The report calls the installation entry
  // "Dir", although its key in the file is "Directory".
  struct Case {
    Entry change;
    std::string report;  // empty: the file loads
  } cases[] = {
      {{"Communications", "Port", "0"}, "Invalid entries:\n\t\"[Communications]Port=\"\n"},
      {{"Communications", "Port", "9"}, "Invalid entries:\n\t\"[Communications]Port=\"\n"},
      {{"Communications", "Port", "abc"}, "Invalid entries:\n\t\"[Communications]Port=\"\n"},
      {{"Communications", "Port", "255"}, "Invalid entries:\n\t\"[Communications]Port=\"\n"},
      {{"Communications", "Port", "257"}, ""},
      {{"Communications", "Port", ""}, "Missing entries:\n\t\"[Communications]Port=\"\n"},
      {{"Communications", "Baud", "1200"}, ""},
      {{"Communications", "Baud", "1000"}, "Invalid entries:\n\t\"[Communications]Baud=\"\n"},
      {{"Communications", "Baud", "1"}, "Invalid entries:\n\t\"[Communications]Baud=\"\n"},
      {{"Communications", "Baud", std::nullopt}, "Missing entries:\n\t\"[Communications]Baud=\"\n"},
      {{"Alignment", "Messages", "2"}, "Invalid entries:\n\t\"[Alignment]Messages=\"\n"},
      {{"Alignment", "Use Configuration File", std::nullopt},
       "Missing entries:\n\t\"[Alignment]Use Configuration File=\"\n"},
      {{"Alignment", "Configuration File Path", "/opt/vq/"},
       "Invalid entries:\n\t\"[Alignment]Configuration File Path=\"\n"},
      {{"Installation", "Directory", std::nullopt}, "Missing entries:\n\t\"[Installation]Dir=\"\n"},
      {{"General", "Audio", "254"}, "Invalid entries:\n\t\"[General]Audio=\"\n"},
      {{"General", "ValidationWarningEnable", "-1"},
       "Invalid entries:\n\t\"[General]ValidationWarningEnable=\"\n"},
      {{"General", "Corvane", "7"}, ""},
      {{"General", "Corvane", std::nullopt}, ""},
      {{"General", "Blank Template", std::nullopt},
       "Missing entries:\n\t\"[General]Blank Template=\"\n"},
      {{"Radio", "Type", "BK12"}, "Invalid entries:\n\t\"[Radio]Type=\"\n"},
      {{"Radio", "Type", "CK1"}, "Invalid entries:\n\t\"[Radio]Type=\"\n"},
      {{"Radio", "Type", std::nullopt}, "Missing entries:\n\t\"[Radio]Type=\"\n"},
      {{"Radio", "Band", "T"}, "Invalid entries:\n\t\"[Radio]Band=\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change.key + "=" + c.change.value.value_or("(absent)"));
    WriteIni({c.change});
    CProgrammerSettings settings(prompt_);
    const std::string error = LoadError(settings);
    // The whole text is compared, so a second entry reported by mistake fails the case as well.
    EXPECT_EQ(error, c.report.empty() ? "" : kHead + c.report + kTail);
  }
}

TEST_F(ProgrammerSettingsTest, NormalisesPortCorvaneAndDirectory) {
  WriteIni({{"Communications", "Port", "257"},
            {"General", "Corvane", "7"},
            {"Installation", "Directory", "/opt/prog"}});
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  // 257 - 256 = 1: the getter gives the wrapped port, not the number in the file.
  EXPECT_EQ(settings.GetPort(), 1);
  // A value of 7 counts as off, whereas other switches report a value like this as invalid.
  EXPECT_EQ(settings.GetCorvaneExport(), 0);
  EXPECT_EQ(settings.GetInstallationDir(), "/opt/prog/");
}

TEST_F(ProgrammerSettingsTest, ReportListsThreeEntriesPerHeadingThenAnEllipsis) {
  // Five entries are missing and four invalid, so both headings run past three. The invalid ones
  // appear in the order in which they are checked: ValidationWarningEnable stands before the radio
  // entries in the file but is checked after them, so it falls under the ellipsis.
  WriteIni({{"Communications", "Port", std::nullopt},
            {"Communications", "Baud", std::nullopt},
            {"Alignment", "Messages", "5"},
            {"Alignment", "Use Configuration File", std::nullopt},
            {"Installation", "Directory", std::nullopt},
            {"General", "Audio", std::nullopt},
            {"Radio", "Type", "X"},
            {"Radio", "Band", "TSX"},
            {"General", "ValidationWarningEnable", "3"}});
  CProgrammerSettings settings(prompt_);
  EXPECT_EQ(LoadError(settings),
            std::string(kHead) +
                "Missing entries:\n\t\"[Communications]Port=\"\n\t\"[Communications]Baud=\"\n"
                "\t\"[Alignment]Use Configuration File=\"\n\t...\n"
                "Invalid entries:\n\t\"[Alignment]Messages=\"\n\t\"[Radio]Type=\"\n"
                "\t\"[Radio]Band=\"\n\t...\n" +
                kTail);
}

TEST_F(ProgrammerSettingsTest, FailedLoadKeepsTheSettingsItHad) {
  WriteIni();
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  // The new baud rate is valid in itself. It must still not be taken over, because the bad radio
  // type fails the load as a whole.
  WriteIni({{"Communications", "Baud", "38400"}, {"Radio", "Type", "bad"}});
  EXPECT_NE(LoadError(settings), "");
  EXPECT_EQ(settings.GetBaud(), 19200);
  EXPECT_EQ(settings.GetRadioType(), "AK3");
}

TEST_F(ProgrammerSettingsTest, RefusingToCreateTheFileReportsEveryEntryMissing) {
  prompt_.answer = false;
  CProgrammerSettings settings(prompt_);
  // Without a file every required entry is missing, so the report shows the first three and the
  // ellipsis, and has no heading for invalid ones.
  EXPECT_EQ(LoadError(settings),
            std::string(kHead) +
                "Missing entries:\n\t\"[Communications]Port=\"\n\t\"[Communications]Baud=\"\n"
                "\t\"[Alignment]Messages=\"\n\t...\n" +
                kTail);
  EXPECT_EQ(prompt_.questions,
            std::vector<std::string>{"Cannot find qmvprog.ini - Create file and load defaults ?"});
  EXPECT_FALSE(fs::exists(iniPath_));
}

TEST_F(ProgrammerSettingsTest, ANamedPipeInThePlaceOfTheFileIsReportedAsSuch) {
  // Opening a named pipe for reading can block until a writer appears, so the loader has to
  // recognise it first. It is not treated as a missing file either: no question is asked and the
  // pipe stays.
  ASSERT_EQ(::mkfifo(iniPath_.c_str(), 0600), 0);
  CProgrammerSettings settings(prompt_);
  EXPECT_EQ(LoadError(settings), std::string(kHead) + iniPath_ +
                                     " is a named pipe, not a file: it cannot be opened.\n" +
                                     kTail);
  EXPECT_TRUE(prompt_.questions.empty());
  EXPECT_TRUE(fs::is_fifo(iniPath_));
}

TEST_F(ProgrammerSettingsTest, CreatesTheFileWithDefaultsWhenTheUserAgrees) {
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  ASSERT_EQ(prompt_.questions.size(), 1u);
  // The defaults contain absolute paths, so the expected text is built from the absolute folder
  // name.
  const std::string dir = fs::absolute(folder_.Path()).string();
  // The installation directory is written without a closing slash; only the getter, checked below,
  // adds it.
  EXPECT_EQ(
      ReadIni(),
      "[Version]\nProgrammer Version=123451234512345\n\n"
      "[Communications]\nPort=1\nBaud=38400\n\n"
      "[Alignment]\nMessages=0\nUse Configuration File=1\nConfiguration File Path=" +
          dir +
          "/align.cfg\n\n"
          "[Installation]\nDirectory=" +
          dir +
          "\n\n"
          "[General]\nAudio=1\nValidationWarningEnable=0\nCorvane=0\nBlank Template=English.ctt\n\n"
          "[Radio]\nType=BK1\nBand=TS\n\n"
          "[Language]\nLanguage=English\n");
  EXPECT_EQ(settings.GetPort(), 1);
  EXPECT_EQ(settings.GetBaud(), 38400);
  EXPECT_EQ(settings.GetInstallationDir(), dir + "/");
  EXPECT_EQ(settings.GetConfigurationFilePath(), dir + "/align.cfg");
  EXPECT_EQ(settings.GetRadioType(), "BK1");
  EXPECT_EQ(settings.GetRadioBand(), "TS");
}

TEST_F(ProgrammerSettingsTest, SettersWriteTheirKeyAndKeepTheValue) {
  WriteIni();
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  // The wrapped value 1 must reach both the memory and the file, as the second object confirms.
  EXPECT_TRUE(settings.SetPort(257));
  EXPECT_TRUE(settings.SetBaud(9600));
  EXPECT_TRUE(settings.SetAlignmentMessages(0));
  EXPECT_TRUE(settings.SetUseConfigurationFile(1));
  EXPECT_TRUE(settings.SetConfigurationFilePath("/srv/align2.cfg"));
  EXPECT_TRUE(settings.SetBlankTemplate("Russian.ctt"));
  EXPECT_TRUE(settings.SetAudio(1));
  EXPECT_TRUE(settings.SetValidationWarningEnable(0));
  EXPECT_EQ(settings.GetPort(), 1);
  EXPECT_EQ(settings.GetBlankTemplate(), "Russian.ctt");

  // A second object has no values from the first, so what it returns must have come from the file.
  CProgrammerSettings reread(prompt_);
  ASSERT_EQ(LoadError(reread), "");
  EXPECT_EQ(reread.GetPort(), 1);
  EXPECT_EQ(reread.GetBaud(), 9600);
  EXPECT_EQ(reread.GetAlignmentMessages(), 0);
  EXPECT_EQ(reread.GetUseConfigurationFile(), 1);
  EXPECT_EQ(reread.GetConfigurationFilePath(), "/srv/align2.cfg");
  EXPECT_EQ(reread.GetBlankTemplate(), "Russian.ctt");
  EXPECT_EQ(reread.GetAudio(), 1);
  EXPECT_EQ(reread.GetValidationWarningEnable(), 0);
}

TEST_F(ProgrammerSettingsTest, FailedWriteKeepsTheCachedValue) {
  WriteIni();
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  // With the folder gone the file cannot be written, so each setter returns false and the old
  // value stays.
  fs::remove_all(folder_.Path());
  EXPECT_FALSE(settings.SetBaud(9600));
  EXPECT_FALSE(settings.SetBlankTemplate("Other.ctt"));
  EXPECT_EQ(settings.GetBaud(), 19200);
  EXPECT_EQ(settings.GetBlankTemplate(), "English.ctt");

  // Nothing has been loaded here, so this object has not been given a file to write to, and the
  // setter reports failure.
  CProgrammerSettings neverLoaded(prompt_);
  EXPECT_FALSE(neverLoaded.SetAudio(1));
}

TEST_F(ProgrammerSettingsTest, CurrentTypeAndBandChangeWithoutWriting) {
  WriteIni();
  CProgrammerSettings settings(prompt_);
  ASSERT_EQ(LoadError(settings), "");
  const std::string before = ReadIni();
  // These set the type and band in use, apart from the configured ones; the file and the
  // configured type keep AK3.
  settings.SetCurrentRadioType("BK7");
  settings.SetCurrentRadioBand("TS");
  EXPECT_EQ(settings.GetRadioType(), "BK7");
  EXPECT_EQ(settings.GetRadioBand(), "TS");
  EXPECT_EQ(settings.GetConfiguredRadioType(), "AK3");
  EXPECT_EQ(ReadIni(), before);
}

TEST(ProgrammerSettingsBands, ListKeepsFirstOrderWithoutDuplicates) {
  FakePrompt prompt;
  CProgrammerSettings settings(prompt);
  EXPECT_EQ(settings.GetFirstBand(), "");
  // Asking for the next band without a first one is allowed and gives an empty string, as the end
  // of the list does.
  EXPECT_EQ(settings.GetNextBand(), "");
  // The second TS is dropped and the first keeps its place, so the list is TS, TU, TV.
  for (const char* code : {"TS", "TU", "TS", "TV"}) settings.AddBand(code);
  EXPECT_EQ(settings.GetFirstBand(), "TS");
  EXPECT_EQ(settings.GetNextBand(), "TU");
  EXPECT_EQ(settings.GetNextBand(), "TV");
  EXPECT_EQ(settings.GetNextBand(), "");
  // Added after the walk has reached its end: the next call does not resume with TW, and only
  // GetFirstBand starts again.
  settings.AddBand("TW");
  EXPECT_EQ(settings.GetNextBand(), "") << "a finished iteration stays finished";
  EXPECT_EQ(settings.GetFirstBand(), "TS");
  // The walk stood at TS, with more bands to come. Emptying the list must end it too, so the next
  // call gives an empty string.
  settings.RemoveAllBands();
  EXPECT_EQ(settings.GetNextBand(), "");
  EXPECT_EQ(settings.GetFirstBand(), "");
}

}  // namespace
