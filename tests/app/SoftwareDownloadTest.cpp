// Radio and GPS software downloads and the upgrade, with the real main frame offscreen against
// the simulated radio on a pseudo-terminal, which keeps the software it receives.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <set>

#include "DialogScript.h"
#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/DebugTerminal.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/Message.h"
#include "app/PromptDialogs.h"
#include "app/SoftwareDownloadCommands.h"
#include "app/SoftwareDownloadDialogs.h"
#include "app/core/CommandIds.h"
#include "model/QuietModelHost.h"
#include "model/RawText.h"
#include "platform/IniFile.h"
#include "tests/radio/software/SoftwareFiles.h"
#include "tests/sim/SimSoftwareReceiver.h"

namespace {

using namespace sim_frame;
using softwaretest::DrsFile;
using softwaretest::Pattern;

constexpr char kRestored[] = "Radio software download process ended and Customisation Restored.";
// Followed by the file in which the customisation read from the radio is kept.
constexpr char kRestoreFailed[] =
    "Radio software download process ended, but the customisation could not be restored to the "
    "radio.\nThe radio has its new software without the customisation read from it: download the "
    "open customisation to the radio.\nThe customisation read from the radio is kept in ";

template <typename D>
std::function<void(D&)> Accept() {
  return [](D& dialog) { dialog.accept(); };
}

class SoftwareDownloadTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    radio.UseSoftwareReceiver();
    QObject::connect(&frame->StatusPanes(), &CFrameStatusPanes::MessageShown,
                     [this](const std::string& text) { statusSeen.insert(text); });
  }

  // The file the next radio software download takes without asking.
  void Preset(const DrsFile& drs) {
    frame->FileCommands().SetPresetSoftwareFile(folder.Write("radio.drs", drs.Contents()));
  }
  void Trigger(int command) {
    QAction* action = frame->Commands().Action(command);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
  }
  Bytes Kept(const Bytes& (sim::SimSoftwareReceiver::*what)() const) {
    Bytes kept;
    radio.WithSoftwareReceiver([&](sim::SimSoftwareReceiver& r) { kept = (r.*what)(); });
    return kept;
  }
  std::size_t RequestsOf(std::uint8_t code, std::size_t from = 0) const {
    const auto requests = radio.Requests();
    std::size_t n = 0;
    for (std::size_t i = from; i < requests.size(); ++i) n += requests[i].code == code;
    return n;
  }
  bool Shown(const std::string& text) const {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The file named in the message that begins with `lead` and ends with the file's name and
  // `tail`; empty when no such message was shown.
  std::string KeptCopyTold(const std::string& lead, const std::string& tail = ".") const {
    for (const std::string& text : Texts())
      if (text.rfind(lead, 0) == 0 && text.size() > lead.size() + tail.size() &&
          text.ends_with(tail))
        return text.substr(lead.size(), text.size() - lead.size() - tail.size());
    return {};
  }
  // The value of `index` in the customisation file at `path`, read as another program run would.
  std::string ValueInFile(const std::string& path, const CParamIndex& index) {
    const std::string ruleFile = dir.path().toStdString() + "/TestRule.dat";
    ModelHost* program = ModelHost::Current();
    CustomisationStore kept(0, 0, ruleFile.c_str(), 3);
    {
      QuietModelHost elsewhere(ruleFile);
      kept.SetDefaults();
      CArchiveFileAccess().Load(kept, path);
    }
    ModelHost::Install(program);
    return RawText(kept, index);
  }

  // Runs Upgrade Radio, its dialogs accepted, until the customisation is restored and the
  // program rests.
  void UpgradeToTheRestore() {
    DialogScript script;
    script.Then<CUpgradeRadioDlg>(Accept<CUpgradeRadioDlg>())
        .Then<CSoftwareHeaderDlg>(Accept<CSoftwareHeaderDlg>());
    Trigger(cmd::UpgradeRadio);
    ASSERT_TRUE(WaitUntil([&] { return statusSeen.count(kRestored); }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_TRUE(script.Finished());
  }

  // A mobile radio's software for the simulated BK1.
  static DrsFile MobileSoftware(std::size_t imageSize) {
    DrsFile drs;
    drs.productLetter = 'B';
    drs.imageSize = imageSize;
    return drs;
  }

  softwaretest::SoftwareFolder folder;
  std::set<std::string> statusSeen;
};

TEST_F(SoftwareDownloadTest, TheRadioReceivesTheImageOfTheFile) {
  Connect();
  const DrsFile drs = MobileSoftware(40'000);
  Preset(drs);
  DialogScript script;
  script.Then<CSoftwareDownloadDlg>(Accept<CSoftwareDownloadDlg>())
      .Then<CSoftwareHeaderDlg>([](CSoftwareHeaderDlg& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("productType")->text(), "B");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("fileSize")->text(), "39");
        dialog.accept();
      });
  Trigger(cmd::DownloadRadioSoftware);
  ASSERT_TRUE(
      WaitUntil([&] { return statusSeen.count("Radio software download process ended."); }));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::Software), drs.Image());
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_TRUE(Texts().empty());
}

// Upload, software, the radio's restart with its link, and the customisation written back.
TEST_F(SoftwareDownloadTest, AnUpgradeRestoresTheCustomisationAfterTheRadioRestarts) {
  customisation->SetValue(CParamIndex(1210), "3");
  Connect();
  const DrsFile drs = MobileSoftware(3'000);
  Preset(drs);
  const int linkUps = radio.LinkUpCount();
  ASSERT_NO_FATAL_FAILURE(UpgradeToTheRestore());
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::Software), drs.Image());
  EXPECT_GT(radio.LinkUpCount(), linkUps) << "the radio restarted its link";
  EXPECT_FALSE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  EXPECT_FALSE(frame->RadioSession().Engine().IsRestoreAfterSoftware());
  EXPECT_EQ(RawText(Doc(), CParamIndex(1210)), "3") << "the uploaded value was restored";
  EXPECT_TRUE(Texts().empty());
}

// Radio A is upgraded; by the time it comes back from its restart the cable has been moved to
// radio B of the same model (the simulated radio answers as B from the software's confirmation
// on, when nothing more is read until the radio is back). B is read as any radio newly connected
// and gets nothing written: A's customisation stays in its file, which the message names with the
// radio that waits for it, and the program is ready for the next command.
TEST_F(SoftwareDownloadTest, AnotherRadioBackFromTheRestartGetsNothingAndTheCopyStays) {
  customisation->SetValue(CParamIndex(23), "SN12345");
  customisation->SetValue(CParamIndex(960), "123456789012345");
  customisation->SetValue(CParamIndex(1400), "4660");  // 00 12 34
  Connect();
  Preset(MobileSoftware(3'000));
  sim::SimCustomisation other(dir.path().toStdString() + "/TestRule.dat");
  other.SetValue(CParamIndex(23), "SN77777");
  other.SetValue(CParamIndex(960), "777777777777777");
  other.SetValue(CParamIndex(1400), "30583");  // 00 77 77
  std::size_t moved = 0;
  DialogScript script;
  script.Then<CUpgradeRadioDlg>(Accept<CUpgradeRadioDlg>())
      .Then<CSoftwareHeaderDlg>([&](CSoftwareHeaderDlg& dialog) {
        other.InstallOn(radio);
        moved = radio.Requests().size();
        dialog.accept();
      });
  Trigger(cmd::UpgradeRadio);
  ASSERT_TRUE(WaitUntil([&] { return !Texts().empty(); }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_TRUE(script.Finished());

  ASSERT_EQ(Texts().size(), 1u) << testing::PrintToString(Texts());
  const std::string copy = KeptCopyTold(
      "Radio software download process ended, but the radio connected now (serial number "
      "SN77777, TEI 777777777777777) is not the radio that was upgraded (serial number SN12345, "
      "TEI 123456789012345): nothing has been written to it.\nThe upgraded radio has its new "
      "software without the customisation read from it, which is kept in ",
      ": connect that radio and download the file to it.");
  ASSERT_FALSE(copy.empty()) << Texts()[0];
  EXPECT_EQ(ValueInFile(copy, CParamIndex(1400)),
            RawText(customisation->Store(), CParamIndex(1400)));
  EXPECT_EQ(std::filesystem::path(copy).filename(), "upgrade-SN12345.cst");

  // The software went before the cable was moved; the radio back was only read.
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::Software), MobileSoftware(3'000).Image());
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  const std::vector<sim::SimRequest> requests = radio.Requests();
  std::size_t software = moved;
  while (software < requests.size() && requests[software].code != radio::MSG_DOWNLOAD_SOFTWARE)
    ++software;
  ASSERT_LT(software, requests.size());
  ExpectOnlyReadsSince(software + 1);
  EXPECT_EQ(statusSeen.count(kRestored), 0u);
  EXPECT_FALSE(frame->IsBusy());
  EXPECT_FALSE(frame->RadioSession().Engine().IsRestoreAfterSoftware());
  EXPECT_TRUE(frame->Commands().Action(cmd::UpgradeRadio)->isEnabled());
}

// The debug terminal opened while an upgrade runs (here at the software's confirmation) leaves
// the upgrade's replies to it: the software goes, and the customisation is restored.
TEST_F(SoftwareDownloadTest, TheDebugTerminalLeavesARunningUpgradesRepliesToIt) {
  customisation->SetValue(CParamIndex(1210), "3");
  Connect();
  const DrsFile drs = MobileSoftware(3'000);
  Preset(drs);
  CFrameRadioDialogs& dialogs = frame->RadioSession().RadioDialogs();
  DialogScript script;
  script.Then<CUpgradeRadioDlg>(Accept<CUpgradeRadioDlg>())
      .Then<CSoftwareHeaderDlg>([&](CSoftwareHeaderDlg& dialog) {
        frame->Commands().Action(cmd::DebugTerminal)->trigger();
        EXPECT_TRUE(dialogs.IsDebugTerminalOpen());
        dialog.accept();
      });
  Trigger(cmd::UpgradeRadio);
  ASSERT_TRUE(WaitUntil([&] { return statusSeen.count(kRestored); }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::Software), drs.Image());
  EXPECT_FALSE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  EXPECT_EQ(RawText(Doc(), CParamIndex(1210)), "3") << "the uploaded value was restored";
  EXPECT_TRUE(Texts().empty());
  ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
  dialogs.DebugTerminalWindow()->reject();
}

// The radio is silent for a while as it starts with its new software, as radios are: the
// presence check meanwhile goes unanswered, and the customisation is restored once the radio is
// back.
TEST_F(SoftwareDownloadTest, AnUpgradedRadioSilentWhileItStartsHasItsCustomisationRestored) {
  customisation->SetValue(CParamIndex(1210), "3");
  Connect();
  Preset(MobileSoftware(3'000));
  radio.SetRestartSilence(2s);
  frame->RadioSession().Engine().SetPollInterval(200);
  const std::size_t before = radio.Requests().size();
  ASSERT_NO_FATAL_FAILURE(UpgradeToTheRestore());
  EXPECT_EQ(RequestsOf(radio::MSG_DOWNLOAD_CUSTOMISATION, before), 1u);
  EXPECT_EQ(RawText(Doc(), CParamIndex(1210)), "3") << "the uploaded value was restored";
  EXPECT_TRUE(Texts().empty()) << testing::PrintToString(Texts());
}

// "Save changes?" of an upgrade stays open while the presence check comes and goes: nothing of
// the upgrade starts or ends behind it, and once answered No the upgrade reads the radio, sends
// the software and restores the customisation.
TEST_F(SoftwareDownloadTest, AnUpgradeWaitsForTheAnswerToItsSaveQuestion) {
  customisation->SetValue(CParamIndex(1210), "3");
  Connect();
  Preset(MobileSoftware(3'000));
  frame->RadioSession().Engine().SetPollInterval(100);
  Doc().SetModifiedFlag(true);
  std::size_t beforeAnswer = 0;
  CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) {
    messages.shown.push_back({kind, text, flags});
    if (text.rfind("Save changes to ", 0) != 0) return IDOK;
    const int checks = Count(ReadOf(901));
    EXPECT_TRUE(WaitUntil([&] { return Count(ReadOf(901)) > checks + 1 && Idle(); }))
        << "presence checks come and go while the question waits";
    beforeAnswer = radio.Requests().size();
    return IDNO;
  });
  ASSERT_NO_FATAL_FAILURE(UpgradeToTheRestore());
  ASSERT_EQ(Texts().size(), 1u) << testing::PrintToString(Texts());
  EXPECT_EQ(RequestsOf(radio::MSG_UPLOAD_CUSTOMISATION, beforeAnswer), 1u);
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::Software), MobileSoftware(3'000).Image());
  EXPECT_EQ(RawText(Doc(), CParamIndex(1210)), "3") << "the uploaded value was restored";
}

// The radio's cable is pulled in the middle of the software: the user is told that its software
// may be incomplete, and once it is plugged in again the radio is read again and its commands
// are enabled.
TEST_F(SoftwareDownloadTest, ACablePulledDuringTheSoftwareSaysTheSoftwareMayBeIncomplete) {
  UseAdapterName();
  Connect();
  Preset(MobileSoftware(40'000));
  radio.CutOffAtSegment(radio::MSG_DOWNLOAD_SOFTWARE, 30, sim::SimRadio::CutOff::Unplug, 500ms);
  const int keyReads = Count(ReadOf(6001));
  DialogScript script;
  script.Then<CSoftwareDownloadDlg>(Accept<CSoftwareDownloadDlg>())
      .Then<CSoftwareHeaderDlg>(Accept<CSoftwareHeaderDlg>());
  Trigger(cmd::DownloadRadioSoftware);
  ASSERT_TRUE(WaitUntil([&] { return !Texts().empty(); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The link to the radio was lost while the radio software was being "
                         "written.\nSoftware Download Unsuccessful: the radio's software may be "
                         "incomplete. Download the radio software again."});
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > keyReads && Idle(); }));
  EXPECT_TRUE(Kept(&sim::SimSoftwareReceiver::Software).empty());
  EXPECT_TRUE(frame->Commands().Action(cmd::UploadCustomisation)->isEnabled());
  EXPECT_TRUE(frame->Commands().Action(cmd::DownloadRadioSoftware)->isEnabled());
  EXPECT_EQ(statusSeen.count("Radio software download process ended."), 0u);
}

// The program is closed in the middle of the software: the transfer stops before the message,
// which says that the radio's software may be incomplete.
TEST_F(SoftwareDownloadTest, ClosingDuringTheSoftwareStopsItAndSaysWhatTheRadioMayHold) {
  Connect();
  Preset(MobileSoftware(40'000));
  radio.CutOffAtSegment(radio::MSG_DOWNLOAD_SOFTWARE, 30, sim::SimRadio::CutOff::Silence, 60s);
  DialogScript script;
  script.Then<CSoftwareDownloadDlg>(Accept<CSoftwareDownloadDlg>())
      .Then<CSoftwareHeaderDlg>(Accept<CSoftwareHeaderDlg>());
  Trigger(cmd::DownloadRadioSoftware);
  ASSERT_TRUE(WaitUntil([&] { return radio.CutOffs() == 1; }));
  bool stoppedFirst = false;
  CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) {
    messages.shown.push_back({kind, text, flags});
    stoppedFirst = frame->RadioSession().Comms().LinkState() == radio::LINK_CLOSED;
    return IDNO;
  });
  Doc().SetModifiedFlag(false);
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Closing the program stopped the radio operation while the radio "
                         "software was being written.\nSoftware Download Unsuccessful: the "
                         "radio's software may be incomplete. Download the radio software again."});
  EXPECT_TRUE(stoppedFirst) << "the link was closed before the message";
  EXPECT_TRUE(Kept(&sim::SimSoftwareReceiver::Software).empty());
}

// The program is closed while the upgraded radio restarts without its customisation, the save
// question answered either way: the customisation read from the radio stays in the file, in the
// installation's folder, that the message names.
class UpgradeCloseTest : public SoftwareDownloadTest, public testing::WithParamInterface<int> {};

TEST_P(UpgradeCloseTest, ClosingDuringTheRestoreWaitKeepsTheRadiosCustomisationInAFile) {
  customisation->SetValue(CParamIndex(1210), "3");
  Connect();
  Preset(MobileSoftware(3'000));
  radio.SetRestartSilence(60s);  // the program is closed before the radio is back
  CSessionEngine& engine = frame->RadioSession().Engine();
  {
    DialogScript script;
    script.Then<CUpgradeRadioDlg>(Accept<CUpgradeRadioDlg>())
        .Then<CSoftwareHeaderDlg>(Accept<CSoftwareHeaderDlg>());
    Trigger(cmd::UpgradeRadio);
    ASSERT_TRUE(WaitUntil([&] {
      return Kept(&sim::SimSoftwareReceiver::Software) == MobileSoftware(3'000).Image() &&
             engine.ReplyTag() == 93 && engine.NextStep() == 93;
    }));
    ASSERT_TRUE(script.Finished());
  }
  ASSERT_TRUE(engine.IsRestoreAfterSoftware());

  const std::string saved = dir.path().toStdString() + "/saved.cst";
  CFileCommands::Choosers choosers;
  choosers.savePath = [saved](const std::vector<FileFilter>&) { return saved; };
  frame->FileCommands().SetChoosers(choosers);
  DialogScript describe;
  if (GetParam() == IDYES)
    describe.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
  CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) {
    messages.shown.push_back({kind, text, flags});
    return text.rfind("Save changes to ", 0) == 0 ? GetParam() : static_cast<int>(IDOK);
  });
  EXPECT_TRUE(frame->close());

  ASSERT_EQ(Texts().size(), 2u) << testing::PrintToString(Texts());
  EXPECT_EQ(Texts()[0], "Save changes to untitled.cst?");
  const std::string copy = KeptCopyTold(
      "Closing the program stopped the radio operation while the radio was restarting with its "
      "new software.\nThe radio has its new software, but not the customisation read from it.\n"
      "The customisation read from the radio is kept in ",
      ": once the program is started again, open that file and download it to the radio.");
  ASSERT_FALSE(copy.empty()) << Texts()[1];
  EXPECT_EQ(std::filesystem::path(copy).parent_path(), dir.path().toStdString());
  EXPECT_EQ(ValueInFile(copy, CParamIndex(1210)), "3");
  EXPECT_EQ(std::filesystem::exists(saved), GetParam() == IDYES);
  EXPECT_TRUE(describe.Finished());
}

INSTANTIATE_TEST_SUITE_P(SaveQuestion, UpgradeCloseTest, testing::Values(IDYES, IDNO),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == IDYES ? "AnsweredYes" : "AnsweredNo";
                         });

TEST_F(SoftwareDownloadTest, AnUpgradedRadioThatComesBackDisabledEndsTheUpgradeWithAMessage) {
  Connect();
  Preset(MobileSoftware(3'000));
  radio.WithSoftwareReceiver([](sim::SimSoftwareReceiver& r) { r.ComeBackDisabled(); });
  DialogScript script;
  script.Then<CUpgradeRadioDlg>(Accept<CUpgradeRadioDlg>())
      .Then<CSoftwareHeaderDlg>(Accept<CSoftwareHeaderDlg>());
  Trigger(cmd::UpgradeRadio);
  ASSERT_TRUE(WaitUntil([&] { return !KeptCopyTold(kRestoreFailed).empty(); }));
  EXPECT_TRUE(std::filesystem::exists(KeptCopyTold(kRestoreFailed)));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_FALSE(frame->IsBusy());
  EXPECT_FALSE(frame->RadioSession().Engine().IsRestoreAfterSoftware());
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  EXPECT_EQ(RequestsOf(radio::MSG_PREPARE_DOWNLOAD), 1u) << "only the software's";
}

// Every malformed file is refused before the radio hears of the download.
TEST_F(SoftwareDownloadTest, AMalformedSoftwareFileNeverReachesTheRadio) {
  Connect();
  struct Case {
    const char* name;
    DrsFile drs;
    std::size_t truncateTo;
  };
  std::vector<Case> cases;
  cases.push_back({"169 bytes", MobileSoftware(600), 169});
  cases.push_back({"size field 100", MobileSoftware(600), 0});
  cases.back().drs.sizeField = 100;
  cases.push_back({"size field beyond the file", MobileSoftware(600), 0});
  cases.back().drs.sizeField = 170 + 700;
  cases.push_back({"size field short of the file", MobileSoftware(600), 0});
  cases.back().drs.sizeField = 170 + 500;
  cases.push_back({"no zero in the header", MobileSoftware(600), 0});
  cases.back().drs.terminateText = false;
  cases.push_back({"type X", MobileSoftware(600), 0});
  cases.back().drs.downloadType = 'X';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    Bytes contents = c.drs.Contents();
    if (c.truncateTo) contents.resize(c.truncateTo);
    frame->FileCommands().SetPresetSoftwareFile(folder.Write("bad.drs", contents));
    const std::size_t before = radio.Requests().size();
    const int buildReads = Count(ReadOf(970));
    DialogScript script;
    script.Then<CSoftwareDownloadDlg>(Accept<CSoftwareDownloadDlg>());
    Trigger(cmd::DownloadRadioSoftware);
    ASSERT_TRUE(WaitUntil([&] { return !messages.shown.empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    // (The presence check may read 901 meanwhile; the download's own requests never come.)
    EXPECT_EQ(Count(ReadOf(970)), buildReads);
    EXPECT_EQ(RequestsOf(radio::MSG_READ_RADIO_MODE, before), 0u);
    EXPECT_EQ(RequestsOf(radio::MSG_DOWNLOAD_SOFTWARE, before), 0u);
    EXPECT_TRUE(Kept(&sim::SimSoftwareReceiver::Software).empty());
  }
}

// The flash loader's size travels in 16 bits: 65,535 bytes go, 65,536 are refused at once.
TEST_F(SoftwareDownloadTest, AGpsLoaderMustBeSmallerThan64KBytes) {
  // The command keeps the files it was given in the INI file: the test's own.
  const std::string programIni = TestApp().GetIniFileName();
  const std::string testIni = dir.path().toStdString() + "/qmvprog.ini";
  TestApp().SetIniFileName(testIni);
  struct RestoreIni {
    std::string path;
    ~RestoreIni() { TestApp().SetIniFileName(path); }
  } restoreIni{programIni};
  Connect();
  const Bytes application = Pattern(1'000, 3);
  const std::string applicationPath = folder.Write("gps.bin", application);
  const auto download = [&](const std::string& loaderPath) {
    DialogScript script;
    script.Then<CGpsDownloadDlg>([&](CGpsDownloadDlg& dialog) {
      dialog.LoaderEdit()->setText(QString::fromStdString(loaderPath));
      dialog.ApplicationEdit()->setText(QString::fromStdString(applicationPath));
      dialog.accept();
    });
    frame->RadioSession().SoftwareCommands().OnDownloadGpsSoftware();
  };

  const Bytes tooLarge = Pattern(65'536, 1);
  download(folder.Write("large.hex", tooLarge));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("must be smaller than 64 KB"), std::string::npos);
  EXPECT_EQ(RequestsOf(radio::MSG_ENTER_ENGINEERING_MODE), 0u);
  EXPECT_TRUE(Idle());

  const Bytes loader = Pattern(65'535, 2);
  download(folder.Write("loader.hex", loader));
  ASSERT_TRUE(WaitUntil([&] { return statusSeen.count("GPS Software Download Complete"); }));
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::GpsLoader), loader);
  EXPECT_EQ(Kept(&sim::SimSoftwareReceiver::GpsApplication), application);
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Texts().size(), 1u);
  const platform::IniFile ini(testIni);
  EXPECT_EQ(ini.GetString("GPS", "FlashLoader", ""), folder.Path("loader.hex"));
  EXPECT_EQ(ini.GetString("GPS", "Application", ""), applicationPath);
}

}  // namespace
