// The exit status of the program started for /D, through main()'s start-up and event loop: the
// script that ran it learns from it whether the radio took the file. 0 only then; a download
// that failed, and a /D that never started, end with a failure.

#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "InstalledProgram.h"
#include "app/ArchiveFileAccess.h"
#include "app/FrameSession.h"
#include "app/LogOnDialog.h"
#include "model/CustomisationStore.h"
#include "model/FakeModelHost.h"
#include "model/ParamTypes.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"

namespace {

enum class Outcome { Succeeds, FileMissing, RadioRefusesTheImage, NoPasswordFile, LogOnAsked };

struct ExitCase {
  const char* name;
  Outcome outcome;
  int status;
};

const ExitCase kCases[] = {
    {"Succeeds", Outcome::Succeeds, 0},
    {"FileMissing", Outcome::FileMissing, CQmvApp::kAutomaticDownloadFailed},
    {"RadioRefusesTheImage", Outcome::RadioRefusesTheImage, CQmvApp::kAutomaticDownloadFailed},
    // The download never starts: the password file is missing, or a Service installation asks
    // for a password and the user leaves the log-on.
    {"NoPasswordFile", Outcome::NoPasswordFile, CQmvApp::kAutomaticDownloadFailed},
    {"LogOnAsked", Outcome::LogOnAsked, CQmvApp::kAutomaticDownloadFailed},
};

std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

class AutomaticDownloadExitTest : public InstalledProgram,
                                  public testing::WithParamInterface<ExitCase> {
 protected:
  void SetUp() override {
    TestApp();  // the dialog script's timer needs it
    ASSERT_TRUE(dir.isValid());
    Install();
    if (HasFatalFailure()) return;
    const Outcome outcome = GetParam().outcome;
    if (outcome == Outcome::NoPasswordFile) std::filesystem::remove(Installed("user.dat"));
    if (outcome == Outcome::LogOnAsked) {
      CPasswordFile passwords(Folder(), CPasswordFile::kDefaultScrambleKey, 16);
      ASSERT_TRUE(passwords.Create("rootpw", 2, [](std::string_view) { return true; }));
    }
    radioSilent = outcome != Outcome::Succeeds && outcome != Outcome::RadioRefusesTheImage;
    radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Ok(AsBytes("BK1TS0000000123")));
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    // The radio takes the date and a system byte.
    radio.SetReply(
        radio::MSG_READ_PARAMETER_LIST,
        sim::SimReply::Segmented({0, 25, TYPE_STRING, 0, 0, 18, 4, 206, TYPE_BYTE, 0, 0, 1}));
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    radio.SetReply(radio::MSG_REBOOT, sim::SimReply::Ok());
    if (outcome == Outcome::RadioRefusesTheImage)
      radio.SetReply(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimReply::Error(1, {1}));
    customisation = Installed(outcome == Outcome::FileMissing ? "missing.cst" : "radio.cst");
    if (outcome != Outcome::FileMissing) {
      // A customisation of the rules' defaults for the installation's radio type and band.
      FakeModelHost host;
      host.ruleFilePath = Installed("TestRule.dat");
      host.radioType = "BK1";
      host.radioBand = "TS";
      CustomisationStore saved(0, 0, host.ruleFilePath.c_str(), 3);
      saved.SetDefaults();
      CArchiveFileAccess().Save(saved, customisation);
    }
    arguments = std::vector<std::string>{"/D", customisation};
  }
  void AfterInit() override {
    Frame().RadioSession().Engine().SetRebootPause(10);
    Frame().RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
  }
  std::string Report() const {
    std::ifstream file(Installed("autorept.txt"), std::ios::binary);
    if (!file) return "(no report)";
    return (std::stringstream() << file.rdbuf()).str();
  }

  std::string customisation;
};

TEST_P(AutomaticDownloadExitTest, ExitsZeroOnlyWhenTheRadioTookTheFile) {
  const ExitCase& c = GetParam();
  DialogScript script;
  if (c.outcome == Outcome::LogOnAsked)
    script.Then<CLogOnDialog>([](CLogOnDialog& dialog) { dialog.reject(); });
  std::vector<std::string> fatal;
  Start([&](const std::string& text) { fatal.push_back(text); });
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
  for (const std::string& text : fatal) ADD_FAILURE() << text;
  EXPECT_TRUE(script.Finished());
  const std::map<Outcome, std::string> reports = {
      {Outcome::Succeeds, "Successful automatic download.\n"},
      {Outcome::FileMissing,
       "Could not open " + customisation + ".\nAutomatic download will terminate.\n"},
      {Outcome::RadioRefusesTheImage, "Automatic download failed - comms aborted.\n"},
      {Outcome::NoPasswordFile, "(no report)"},
      {Outcome::LogOnAsked, "(no report)"}};
  EXPECT_EQ(Report(), reports.at(c.outcome));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AutomaticDownloadExitTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
