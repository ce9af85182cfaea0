// The automatic download (/D) through the program's own start-up and event loop, against a
// simulated radio: every way a run ends, each with the exit status and the one entry of
// autorept.txt that the script which started the program reads. The status is 0 only when the
// radio took the file.

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "InstalledProgram.h"
#include "app/ArchiveFileAccess.h"
#include "app/FrameSession.h"
#include "app/LogOnDialog.h"
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"
#include "model/RawText.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace std::chrono_literals;

// How the row's run goes, beyond its command line.
enum class Course {
  Downloads,
  CommandLineRefused,  // the program starts normally; the test closes it
  FileMissing,
  TextFile,  // a text .csa, which a run without log-on cannot read
  NotACustomisation,
  LetterRefused,  // a 16-bit letter for a radio of the older numbering
  PowerCycle,     // the radio switched off and on once it has taken the image
  Unplug,         // its cable pulled once it has taken the image
  ClosedBeforeImage,
  ClosedAfterImage,          // while the radio is asked to restart
  ClosedAfterRestartAnswer,  // while the program waits for the radio to restart
  NoPasswordFile,
  RulesMissing,  // start-up fails: the program shuts down with its message
  LogOnAsked,    // a Service installation that asks for a password; the user leaves the log-on
};

constexpr char kFile[] = "FILE";  // stands for the customisation's full path

struct ExitCase {
  const char* name;
  Course course;
  std::vector<std::string> arguments;
  const char* file;  // the customisation's name in the installation folder
  int status;
  std::string report;  // the file's whole content; "(no report)" when there is none
};

const std::string kSucceeded = "Successful automatic download.\n";
const std::string kAborted = "Automatic download failed - comms aborted.\n";
constexpr int kFailed = CQmvApp::kAutomaticDownloadFailed;
// Stands for the message the program shut down with.
const std::string kShownAtShutDown = "SHUTDOWN";

const ExitCase kCases[] = {
    {"Succeeds", Course::Downloads, {"/D", kFile}, "radio.cst", 0, kSucceeded},
    {"PathWithABlankInOneArgument",
     Course::Downloads,
     {"/D", kFile},
     "my radio.cst",
     0,
     kSucceeded},
    {"FlagAlone",
     Course::CommandLineRefused,
     {"/D"},
     "radio.cst",
     kFailed,
     "Invalid command line:\nFlags must be accompanied by a filename.\n"},
    {"TwoFiles",
     Course::CommandLineRefused,
     {"/D", kFile, kFile},
     "radio.cst",
     kFailed,
     "Invalid command line:\nMultiple filenames are disallowed.\n"},
    {"LowerCaseFlag",
     Course::CommandLineRefused,
     {"/d", kFile},
     "radio.cst",
     kFailed,
     "Invalid command line:\nInvalid flag.\n"},
    {"FileMissing",
     Course::FileMissing,
     {"/D", kFile},
     "missing.cst",
     kFailed,
     "Could not open FILE.\nAutomatic download will terminate.\n"},
    {"TextFile",
     Course::TextFile,
     {"/D", kFile},
     "radio.csa",
     kFailed,
     "Could not open FILE.\nText customisation file found \nradio.csa will not be loaded: text "
     "customisation files are opened at Field/Dealer and Engineering levels only\nAutomatic "
     "download will terminate.\n"},
    {"NotACustomisation",
     Course::NotACustomisation,
     {"/D", kFile},
     "garbage.cst",
     kFailed,
     "Could not open FILE.\nThe file ends before its data is complete\nAutomatic download will "
     "terminate.\n"},
    {"LetterRefused",
     Course::LetterRefused,
     {"/D", kFile},
     "letters.cst",
     kFailed,
     "The customisation could not be prepared for the radio; nothing has been written.\nParam "
     "8310: The radio cannot show the letter \xD0\x90 (U+0410)\n"},
    {"PowerCycle", Course::PowerCycle, {"/D", kFile}, "radio.cst", kFailed, kAborted},
    {"Unplug", Course::Unplug, {"/D", kFile}, "radio.cst", kFailed, kAborted},
    {"ClosedBeforeImage",
     Course::ClosedBeforeImage,
     {"/D", kFile},
     "radio.cst",
     kFailed,
     "Closing the program stopped the radio operation while the radio was being prepared for the "
     "customisation.\nCust Download Unsuccessful: nothing was written to the radio. Download the "
     "customisation again.\n"},
    {"ClosedAfterImage",
     Course::ClosedAfterImage,
     {"/D", kFile},
     "radio.cst",
     kFailed,
     "Closing the program stopped the radio operation while the radio was being restarted with "
     "its new customisation.\nThe radio holds the new customisation and takes it when it "
     "restarts: switch the radio off and on if it does not restart by itself.\n"},
    {"ClosedAfterRestartAnswer",
     Course::ClosedAfterRestartAnswer,
     {"/D", kFile},
     "radio.cst",
     0,
     kSucceeded},
    {"NoPasswordFile",
     Course::NoPasswordFile,
     {"/D", kFile},
     "radio.cst",
     kFailed,
     "Could not open password file. The Programmer will be shut down. Please reinstall the "
     "Programmer.\n"},
    {"RulesMissing", Course::RulesMissing, {"/D", kFile}, "radio.cst", kFailed, kShownAtShutDown},
    {"LogOnAsked",
     Course::LogOnAsked,
     {"/D", kFile},
     "radio.cst",
     kFailed,
     "This command line option is not available to the current user. The Programmer will open "
     "normally.\n"},
};

// `text` with each kFile replaced by `path`.
std::string WithFile(std::string text, const std::string& path) {
  for (std::size_t at = text.find(kFile); at != std::string::npos;
       at = text.find(kFile, at + path.size()))
    text.replace(at, std::char_traits<char>::length(kFile), path);
  return text;
}

class AutomaticDownloadExitTest : public InstalledProgram,
                                  public testing::WithParamInterface<ExitCase> {
 protected:
  void SetUp() override {
    TestApp();  // the dialog script's timer needs it
    ASSERT_TRUE(dir.isValid());
    Install();
    if (HasFatalFailure()) return;
    const ExitCase& c = GetParam();
    customisation = Installed(c.file);
    arguments.emplace();
    for (const std::string& argument : c.arguments)
      arguments->push_back(WithFile(argument, customisation));
    if (c.course == Course::NoPasswordFile) std::filesystem::remove(Installed("user.dat"));
    if (c.course == Course::LogOnAsked) {
      CPasswordFile passwords(Folder(), CPasswordFile::kDefaultScrambleKey, 16);
      ASSERT_TRUE(passwords.Create("rootpw", 2, [](std::string_view) { return true; }));
    }
    QuietModelHost host(Installed("TestRule.dat"));
    WriteCustomisation(c.course);
    radioSilent = !AddressesTheRadio(c.course);
    simulated = std::make_unique<sim::SimCustomisation>(Installed("TestRule.dat"));
    simulated->InstallOn(radio);
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    radio.SetReply(radio::MSG_REBOOT, sim::SimReply::Ok());
    ArrangeRadio(c.course);
    if (c.course == Course::RulesMissing) std::filesystem::remove(Installed("TestRule.dat"));
  }
  void AfterInit() override {
    CSessionEngine& engine = Frame().RadioSession().Engine();
    // Only the row that closes the program while the radio restarts waits for the restart.
    engine.SetRebootPause(GetParam().course == Course::ClosedAfterRestartAnswer ? 600'000 : 10);
    engine.SetPollInterval(kNoPresenceCheckMs);
  }

  static bool AddressesTheRadio(Course course) {
    return course != Course::CommandLineRefused && course != Course::FileMissing &&
           course != Course::TextFile && course != Course::NotACustomisation &&
           course != Course::NoPasswordFile && course != Course::RulesMissing &&
           course != Course::LogOnAsked;
  }

  // The customisation of the rules' defaults for the installation's radio, or what the row names.
  void WriteCustomisation(Course course) {
    if (course == Course::FileMissing) return;
    if (course == Course::NotACustomisation) {
      std::ofstream(customisation, std::ios::binary) << "not a customisation";
      return;
    }
    CustomisationStore saved(0, 0, Installed("TestRule.dat").c_str(), 3);
    saved.SetDefaults();
    saved.SetHardwareCode("BK1TS0000000123", false);
    if (course == Course::LetterRefused) {
      SetRawText(saved, CParamIndex(character_set::kParameter),
                 std::to_string(character_set::kUcs2));
      saved.SetText(CParamIndex(8310), "\xC0");  // А in Windows-1251, as the program keeps it
    }
    CArchiveFileAccess().Save(saved, customisation);
  }

  void ArrangeRadio(Course course) {
    switch (course) {
      case Course::PowerCycle:
        radio.CutOffAfter(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimRadio::CutOff::PowerCycle,
                          300ms);
        break;
      case Course::Unplug:
        radio.CutOffAfter(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimRadio::CutOff::Unplug, 300ms);
        break;
      case Course::ClosedBeforeImage:
        radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Silence());
        break;
      case Course::ClosedAfterImage:
        radio.SetReply(radio::MSG_REBOOT, sim::SimReply::Silence());
        break;
      default:
        break;
    }
  }

  bool RadioTook(std::uint8_t code) const {
    const std::vector<sim::SimRequest> requests = radio.Requests();
    return std::any_of(requests.begin(), requests.end(),
                       [code](const sim::SimRequest& request) { return request.code == code; });
  }
  // The moment the row closes the program at; false for a row whose program closes by itself.
  bool TimeToClose(Course course) {
    switch (course) {
      case Course::CommandLineRefused:
        return TestApp().GetAccessLevel() == 3;  // started normally
      case Course::ClosedBeforeImage:
        return RadioTook(radio::MSG_READ_PARAMETER_LIST);
      case Course::ClosedAfterImage:
        return RadioTook(radio::MSG_REBOOT);
      case Course::ClosedAfterRestartAnswer:
        return Frame().RadioSession().Engine().IsInRebootWait();
      default:
        return false;
    }
  }

  std::string Report() const {
    std::ifstream file(Installed("autorept.txt"), std::ios::binary);
    if (!file) return "(no report)";
    return (std::stringstream() << file.rdbuf()).str();
  }

  std::string customisation;
  std::unique_ptr<sim::SimCustomisation> simulated;
};

TEST_P(AutomaticDownloadExitTest, EachEndHasItsStatusAndItsOwnReport) {
  const ExitCase& c = GetParam();
  // An earlier run's report never stands for this run's.
  std::ofstream(Installed("autorept.txt")) << "Successful automatic download.\n";
  DialogScript script;
  if (c.course == Course::LogOnAsked)
    script.Then<CLogOnDialog>([](CLogOnDialog& dialog) { dialog.reject(); });
  std::vector<std::string> fatal;
  Start([&](const std::string& text) { fatal.push_back(text); });
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (TestApp().GetMainFrame() == nullptr || !TimeToClose(c.course)) return;
    closer.stop();
    Frame().close();
  });
  closer.start(10);
  // Only a program that never closes meets this: the test fails instead of waiting for ever.
  bool stuck = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&stuck] {
    stuck = true;
    QCoreApplication::exit(-1);
  });
  guard.start(120000);

  EXPECT_EQ(TestApp().Run(), c.status);

  EXPECT_FALSE(stuck) << "the program did not close";
  EXPECT_TRUE(script.Finished());
  if (c.report == kShownAtShutDown) {
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(Report(), fatal[0] + "\n");
  } else {
    for (const std::string& text : fatal) ADD_FAILURE() << text;
    EXPECT_EQ(Report(), WithFile(c.report, customisation));
  }
  if (c.course == Course::CommandLineRefused) {
    ASSERT_EQ(shown.size(), 1u) << "one warning, then a normal start";
    EXPECT_EQ(shown[0].text + "\n", c.report);
  }
  if (!AddressesTheRadio(c.course)) {
    EXPECT_TRUE(radio.Requests().empty());
  }
  if (c.course == Course::LetterRefused || c.course == Course::ClosedBeforeImage) {
    EXPECT_FALSE(RadioTook(radio::MSG_DOWNLOAD_CUSTOMISATION)) << "nothing was written";
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AutomaticDownloadExitTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
