// The customisation download and the command line's automatic download, with the real main
// frame offscreen against the simulated radio on a pseudo-terminal.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "AppFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/AutomaticDownload.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"
#include "tests/app/EventLoopWait.h"
#include "tests/model/InstalledStoreFixture.h"
#include "tests/sim/SimRadio.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

constexpr char kMobileCode[] = "BK1TS0000000123";

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// One entry of the radio's parameter list.
void AddListEntry(Bytes& list, int number, int type, int size) {
  list.insert(list.end(), {static_cast<std::uint8_t>(number >> 8),
                           static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(type), 0,
                           static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
}

// The radio takes the date (25) and two system bytes.
Bytes TestParameterList() {
  Bytes list;
  AddListEntry(list, 25, TYPE_STRING, 18);
  AddListEntry(list, 1210, TYPE_BYTE, 1);
  AddListEntry(list, 1230, TYPE_BYTE, 1);
  return list;
}

class IdentityMapping : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t&) const override { return false; }
  bool ToRadioIndex(std::uint16_t&) const override { return false; }
  void CyrillicToRadio(int, std::string&) const override {}
  bool ConvertWideStrings(CustomisationStore&) const override { return true; }
};

class SilentQuestions : public ParameterListQuestions {
 public:
  UnknownParameterAnswer AskCarryUnknown(const std::string&) override {
    return UnknownParameterAnswer::Cancel;
  }
  bool AskIgnoreMismatch(const std::string&) override { return false; }
  void Warning(const std::string& text) override { ADD_FAILURE() << text; }
  void Critical(const std::string& text) override { ADD_FAILURE() << text; }
};

// Records every message box; questions are answered by the first rule whose text they hold.
class ScriptedMessages {
 public:
  ScriptedMessages() {
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      for (const auto& [part, answer] : answers)
        if (text.find(part) != std::string::npos) return answer;
      return static_cast<int>(IDOK);
    });
  }
  ~ScriptedMessages() {
    CMessage::SetPresenter({});
    if (::testing::Test::HasFailure())
      for (const ShownMessage& message : shown) std::cerr << "message: " << message.text << "\n";
  }
  bool Shown(const std::string& part) const {
    for (const ShownMessage& message : shown)
      if (message.text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<std::string, int>> answers;
  std::vector<ShownMessage> shown;
};

// Counts the close events of a window.
class CloseCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return false;
  }
  int closes = 0;
};

class DownloadTest : public InstalledStoreFixture {
 protected:
  DownloadTest() {
    TestApp();
    SetRadioCode(kMobileCode);
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(TestParameterList()));
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    radio.SetReply(radio::MSG_REBOOT, sim::SimReply::Ok());
    frame = std::make_unique<CMainFrame>(TestApp());
    frame->Comms().SetPortSettings({1, 115200, radio.DevicePath()});
    frame->RadioSession().DownloadSteps().SetResetPinPause(10);
    frame->installEventFilter(&closes);
    QObject::connect(&frame->StatusPanes(), &CFrameStatusPanes::MessageShown,
                     [this](const std::string& text) { statusSeen.insert(text); });
    folder = std::filesystem::temp_directory_path() / ("qv_download_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    frame->RadioSession().AutomaticDownload().SetReportFile((folder / "autorept.txt").string());
  }
  ~DownloadTest() override {
    frame->StopComms();
    frame.reset();
    std::filesystem::remove_all(folder);
  }

  void SetRadioCode(const std::string& code) {
    radio.SetReply(radio::MSG_READ_PARAMETER, sim::SimReply::Ok(Text(code)));
  }
  void Connect() {
    frame->StartCommsThread();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
    ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_READ_PARAMETER, {0x17, 0x71}) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    messages.shown.clear();
  }
  // Downloads the fixture's store from `firstStep` and waits until the engine is idle again.
  void Download(int firstStep) {
    frame->RadioSession().DownloadSteps().SetCommsDocument(store.get());
    RunOperation(firstStep);
  }
  void RunOperation(int firstStep) {
    frame->Session().Start(firstStep);
    ASSERT_TRUE(WaitUntil([&] { return !Idle(); }));
    ASSERT_TRUE(WaitUntil([&] { return Idle() && !frame->GetProgressDialog(); }, 60s));
  }
  bool StatusShown(const std::string& text) {
    WaitUntil([&] { return statusSeen.count(text) != 0; }, 1s);
    return statusSeen.count(text) != 0;
  }
  bool Idle() const {
    return frame->Session().CurrentStep() == 93 && frame->Session().ReplyTag() == 93 &&
           frame->Session().NextStep() == 93;
  }
  int Count(std::uint8_t code, const Bytes& prefix) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == code && request.data.size() >= prefix.size() &&
          std::equal(prefix.begin(), prefix.end(), request.data.begin()))
        ++n;
    return n;
  }
  std::vector<Bytes> Writes() const {
    std::vector<Bytes> writes;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == radio::MSG_WRITE_PARAMETER) writes.push_back(request.data);
    return writes;
  }
  std::string Report() const {
    std::ifstream file(frame->RadioSession().AutomaticDownload().ReportFile(), std::ios::binary);
    if (!file) return "(no report)";
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string SaveCustomisation(const std::function<void(CustomisationStore&)>& edit) {
    CustomisationStore saved(0, 0, host.ruleFilePath.c_str(), 3);
    saved.SetDefaults();
    edit(saved);
    const std::string path = (folder / "automatic.cst").string();
    CArchiveFileAccess().Save(saved, path);
    return path;
  }

  ScriptedMessages messages;
  sim::SimRadio radio;
  std::unique_ptr<CMainFrame> frame;
  CloseCounter closes;
  std::filesystem::path folder;
  std::set<std::string> statusSeen;
  IdentityMapping mapping;
};

TEST_F(DownloadTest, WritesTheImageTheEncoderBuildsAfterTheHardwareCodeQuestion) {
  Connect();
  SetRaw(CParamIndex(1210), "77");
  SetRaw(CParamIndex(1230), "5");
  // Another sixth character than the document's: the user is asked and OK takes the radio's.
  SetRadioCode("BK1TS1000000123");
  // A mobile radio at 128 is not asked about its voltage.
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 128, 0}));
  Download(22);

  EXPECT_TRUE(
      messages.Shown("Stored Hardware Code (BK1TS0000000123) differs from Radio Hardware Code "
                     "(BK1TS1000000123). Continue with download ?"));
  EXPECT_EQ(Raw(CParamIndex(901, 3)), "1");
  EXPECT_FALSE(messages.Shown("Radio Voltage"));
  EXPECT_EQ(Count(radio::MSG_ENTER_ENGINEERING_MODE, {}), 0)
      << "the radio was already in engineering mode";
  EXPECT_TRUE(StatusShown("Customisation Download Complete"));
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 1);
  EXPECT_TRUE(Writes().empty());

  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  ASSERT_FALSE(sent.empty());
  // The image is what the encoder builds from the same list. The reconnection after the reboot
  // has fitted the open document to the radio again, so the list is built afresh here.
  store->ClearDownloadList();
  SilentQuestions questions;
  ASSERT_EQ(CheckParameterList(
                *store, ParseParameterList(TestParameterList().data(), TestParameterList().size()),
                false, mapping, questions)
                .outcome,
            ParameterListOutcome::Completed);
  EXPECT_EQ(BuildDownloadImage(*store, false, mapping), sent);

  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), mapping, {}).succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(1210)), "77");
  EXPECT_EQ(RawText(decoded, CParamIndex(1230)), "5");
  EXPECT_TRUE(std::regex_match(RawText(decoded, CParamIndex(25)),
                               std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d)")))
      << RawText(decoded, CParamIndex(25));
}

// A radio without the replacement numbering that takes all ten talk-group tables (and the
// scan lists, so that the UDSL talk groups go in its own form) receives every field of every
// talk group in use.
TEST_F(DownloadTest, TalkGroupsInUseReachTheRadioWithEveryField) {
  const auto values = sim::TalkGroupsInUse(1, 2000);
  for (const auto& [index, text] : values) SetRaw(index, text);
  Bytes list = TestParameterList();
  AddListEntry(list, 3360, TYPE_WORD, ExpectedParameterSize(*store, 3360, TYPE_WORD));
  for (int table = 3300; table <= 3309; ++table)
    AddListEntry(list, table, TYPE_WORD, ExpectedParameterSize(*store, table, TYPE_WORD));
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  Connect();
  Download(22);
  EXPECT_TRUE(StatusShown("Customisation Download Complete"));

  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  const auto result = DecodeCustomisationData(decoded, sent.data(), sent.size(), mapping, {});
  ASSERT_TRUE(result.succeeded) << result.failureMessage;
  int differences = 0;
  for (auto [index, text] : values) {
    // The radio keeps a name blank-padded to its field of 16 characters.
    if (index.GetSubIndex2() == 2) text.resize(16, ' ');
    if (RawText(decoded, index) == text) continue;
    if (++differences <= 20)
      ADD_FAILURE() << index.GetIndex() << "." << index.GetSubIndex1() << "."
                    << index.GetSubIndex2() << ": " << text << " -> " << RawText(decoded, index);
  }
  EXPECT_EQ(differences, 0);
}

TEST_F(DownloadTest, DisabledRadioIsEnabledFromStep20AndCancellingTheCodeQuestionWritesNothing) {
  Connect();
  radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 1}));
  messages.answers = {{"differs from Radio Hardware Code", IDCANCEL}};
  SetRadioCode("BK1TT0000000123");
  Download(20);

  EXPECT_EQ(Count(radio::MSG_ENABLE_RADIO, {}), 1);
  EXPECT_TRUE(messages.Shown("enable radio"));
  EXPECT_TRUE(messages.Shown("differs from Radio Hardware Code (BK1TT0000000123)"));
  EXPECT_EQ(Raw(CParamIndex(901, 2)), "TS") << "Cancel keeps the document's code";
  EXPECT_EQ(Count(radio::MSG_READ_RADIO_MODE, {}), 0);
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());

  // From step 22 (access levels 0 and 1) the disabled state is never read.
  const int disabledReads = Count(radio::MSG_READ_DISABLED_STATE, {});
  Download(22);
  EXPECT_EQ(Count(radio::MSG_READ_DISABLED_STATE, {}), disabledReads);
  EXPECT_EQ(Count(radio::MSG_ENABLE_RADIO, {}), 1);
}

TEST_F(DownloadTest, PortableBelow160IsAskedAndNoOrAMissingReadingStopsBeforeAnythingIsWritten) {
  host.radioType = "AK5";
  SetRaw(CParamIndex(901, 1), "AK5");
  SetRadioCode("AK5TS0000000123");
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 159, 0}));
  Connect();
  messages.answers = {{"Radio Voltage is less than allowed minimum", IDNO}};
  Download(22);

  EXPECT_TRUE(
      messages.Shown("Radio Voltage is less than allowed minimum.\nContinue with download ?"));
  EXPECT_EQ(Count(radio::MSG_PREPARE_DOWNLOAD, {}), 0);
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());

  // A reply without the reading aborts the download.
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0}));
  Download(22);
  EXPECT_TRUE(messages.Shown("Read Battery Voltage Failed"));
  EXPECT_EQ(Count(radio::MSG_READ_PARAMETER_LIST, {}), 1) << "only the reconnection's";
}

TEST_F(DownloadTest, SecurityWritesSckMaterialAndFailedWritesAreReportedAfterTheDownload) {
  radio.SetReply(radio::MSG_WRITE_PARAMETER, sim::SimReply::Error(1, {1}));
  Connect();
  SecuritySelections& security = frame->Security();
  security.pin = "12345678";
  security.pinEntered = security.longPinEntered = true;
  security.updateSecuritySetting = security.updateMasterPin = security.updateResetPin = true;
  security.updateSckMaterial = true;
  Download(22);

  const std::vector<Bytes> writes = Writes();
  ASSERT_EQ(writes.size(), 32u + 3u);
  for (int entry = 0; entry < 32; ++entry) {
    ASSERT_GE(writes[entry].size(), 3u);
    EXPECT_EQ((Bytes{writes[entry].begin(), writes[entry].begin() + 3}),
              (Bytes{0x17, 0x71, static_cast<std::uint8_t>(entry)}));
  }
  EXPECT_EQ(Count(radio::MSG_SSCK_TRANSFER, {0}), 1);
  EXPECT_EQ(Count(radio::MSG_SSCK_TRANSFER, {2}), 1);
  EXPECT_EQ(writes[32], (Bytes{0x17, 0xE3, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(writes[33], (Bytes{0x17, 0xE8, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(writes[34], (Bytes{0x17, 0xED, 0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 1);
  EXPECT_TRUE(StatusShown("Customisation Download Complete"));
  // One information box lists every failed write, in the order of the writes.
  std::vector<ShownMessage> warnings;
  for (const ShownMessage& message : messages.shown)
    if (message.text.find("Warning Could") != std::string::npos) warnings.push_back(message);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, CMessage::Kind::Info);
  EXPECT_EQ(warnings[0].text,
            "Warning Could not set Master Pin\nWarning Could not set Master Reset Pin\n"
            "Warning Could Write SCK Material\n");

  // The next download whose writes succeed starts without the earlier warnings.
  radio.SetReply(radio::MSG_WRITE_PARAMETER, sim::SimReply::Ok());
  // The radio is read again after its restart before the next download starts.
  ASSERT_TRUE(WaitUntil([&] {
    return Count(radio::MSG_READ_PARAMETER, {0x17, 0x71}) == 2 && Idle();
  }));
  messages.shown.clear();
  statusSeen.clear();
  Download(22);
  EXPECT_TRUE(StatusShown("Customisation Download Complete"));
  EXPECT_FALSE(messages.Shown("Warning Could"))
      << "the warnings of the earlier download are not shown again";
}

// A radio whose read of 6001 fails holds no key material: the reconnection hides it in the open
// document, and the download's parameter-list check, which first shows every parameter the
// radio lists, must not bring it back: nothing of it is written, even when asked for.
TEST_F(DownloadTest, RadioWithoutKeyMaterialGetsNoSckEntriesEvenWhenTheUpdateIsSelected) {
  radio.SetResponder(radio::MSG_READ_PARAMETER, [](const Bytes& read) {
    return read == Bytes{0x17, 0x71} ? sim::SimReply::Error(1, {1})
                                     : sim::SimReply::Ok(Text(kMobileCode));
  });
  Bytes list = TestParameterList();
  AddListEntry(list, 6001, 0, ExpectedParameterSize(*store, 6001, 0));
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  host.linkWasUp = true;  // the elements' own visibility counts once a radio has been connected
  Connect();
  EXPECT_EQ(frame->Session().RadioKeyMaterial(), CSessionEngine::KeyMaterial::Absent);
  for (const CParamIndex& element : {CParamIndex(6001, 0, 1), CParamIndex(6001, 31, 4)})
    EXPECT_FALSE(store->IsParameterVisible(element)) << "hidden by the reconnection's read";

  frame->Security().updateSckMaterial = true;
  Download(22);

  ASSERT_FALSE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Count(radio::MSG_SSCK_TRANSFER, {}), 0);
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));
  EXPECT_TRUE(StatusShown("Customisation Download Complete"));
  EXPECT_FALSE(messages.Shown("Warning Could Write SCK Material"));
}

TEST_F(DownloadTest, FailedImageOrUakWriteAbortsWithTheDownloadFailureText) {
  Connect();
  struct Case {
    std::uint8_t failingRequest;
    const char* text;
  };
  SetRaw(CParamIndex(6140), "5");  // a UAK other than its default is written at step 31
  for (const Case& c : {Case{radio::MSG_DOWNLOAD_CUSTOMISATION,
                             "Write Failure - Comms will be aborted\n"
                             "Cust Download Unsuccessful"},
                        Case{radio::MSG_WRITE_PARAMETER,
                             "Transfer Failure - Comms will be aborted\n"
                             "Cust Download Unsuccessful"}}) {
    messages.shown.clear();
    radio.SetReply(
        c.failingRequest,
        sim::SimReply::Error(1, {static_cast<std::uint8_t>(
                                    c.failingRequest == radio::MSG_WRITE_PARAMETER ? 2 : 1)}));
    Download(22);
    EXPECT_TRUE(messages.Shown(c.text)) << c.text;
    EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
    radio.SetReply(c.failingRequest, sim::SimReply::Ok());
  }
}

TEST_F(DownloadTest, AnImageThatDoesNotFillItsListIsNeverSent) {
  // The radio lists a two-digit numeric parameter with two bytes, which the check accepts;
  // its packed value fills one, so the image would be short.
  Bytes list = TestParameterList();
  AddListEntry(list, 3229, TYPE_NUMERIC, 2);
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  Connect();
  Download(22);

  EXPECT_TRUE(messages.Shown(
      "The customisation could not be prepared for the radio; nothing has been written."));
  EXPECT_EQ(Count(radio::MSG_PREPARE_DOWNLOAD, {}), 0)
      << "the radio is not left waiting for an image";
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
  EXPECT_EQ(Count(radio::MSG_DOWNLOAD_CUSTOMISATION, {}), 0);
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
}

// The radio is switched off after it has taken a request of the download and on again a second
// later: the request is sent again, and the download goes on to the reboot and its completion
// text, never stopping in silence with a radio that holds a new image and was not restarted.
TEST_F(DownloadTest, ARadioSwitchedOffAndOnDuringADownloadIsRestartedWithTheCompletionText) {
  struct Point {
    const char* name;
    std::uint8_t code;
  };
  const Point points[] = {
      {"radio mode", radio::MSG_READ_RADIO_MODE},
      {"image", radio::MSG_DOWNLOAD_CUSTOMISATION},
      {"reboot", radio::MSG_REBOOT},
  };
  Connect();
  frame->RadioSession().DownloadSteps().SetCommsDocument(store.get());
  for (const Point& point : points) {
    SCOPED_TRACE(point.name);
    statusSeen.clear();
    const int reboots = Count(radio::MSG_REBOOT, {});
    const int keyReads = Count(radio::MSG_READ_PARAMETER, {0x17, 0x71});
    radio.SwitchOffAfter(point.code);
    frame->Session().Start(22);
    ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
    RunEventsFor(1s);
    radio.SwitchOn();
    ASSERT_TRUE(WaitUntil([&] {
      return statusSeen.count("Customisation Download Complete") && Idle() &&
             !frame->GetProgressDialog();
    }));
    EXPECT_GT(Count(radio::MSG_REBOOT, {}), reboots);
    EXPECT_FALSE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
    // The radio is read again after its restart before the next case.
    ASSERT_TRUE(WaitUntil([&] {
      return Count(radio::MSG_READ_PARAMETER, {0x17, 0x71}) > keyReads && Idle();
    }));
  }
  for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
}

TEST_F(DownloadTest, RestoreAfterSoftwareWritesTheOpenDocumentWithItsSecurityProgrammingSupported) {
  // A rule file whose 6110 defaults to 1: the restore after a software download sets it.
  std::ifstream installed(host.ruleFilePath, std::ios::binary);
  std::string rules, line;
  while (std::getline(installed, line))
    rules += (line.rfind("6110,", 0) == 0 ? "6110,TYPE_BYTE,0,255,1,Supported" : line) + "\n";
  store = std::make_unique<CustomisationStore>(0, 0, WriteRules(rules, "restore.dat").c_str(), 3);
  store->SetDefaults();
  host.activeStore = store.get();
  SetRaw(CParamIndex(6110), "0");
  Bytes list = TestParameterList();
  AddListEntry(list, 6110, TYPE_BYTE, 1);
  radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
  Connect();
  // The reconnection after the software download has built the open document's list.
  SilentQuestions questions;
  ASSERT_EQ(CheckParameterList(*store, ParseParameterList(list.data(), list.size()), false, mapping,
                               questions)
                .outcome,
            ParameterListOutcome::Completed);

  frame->RadioSession().DownloadSteps().SetCommsDocument(nullptr);
  frame->Session().SetRestoreAfterSoftware(true);
  RunOperation(27);

  EXPECT_EQ(frame->RadioSession().DownloadSteps().CommsDocument(), store.get());
  EXPECT_TRUE(StatusShown("Radio software download process ended and Customisation Restored."));
  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), mapping, {}).succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(6110)), "1");

  // After the reboot the radio is read again, once.
  ASSERT_TRUE(WaitUntil([&] {
    return Count(radio::MSG_READ_PARAMETER, {0x17, 0x71}) == 2 && Idle();
  }));
  EXPECT_FALSE(messages.Shown("Programmer unable to communicate with radio."));
}

TEST_F(DownloadTest, AutomaticDownloadWritesTheNamedFileAndReportsSuccess) {
  const std::string path = SaveCustomisation([](CustomisationStore& saved) {
    SetRawText(saved, CParamIndex(1210), "42");
    SetRawText(saved, CParamIndex(1230), "9");
  });
  Connect();
  std::ofstream(frame->RadioSession().AutomaticDownload().ReportFile()) << "an earlier run\n";
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }, 60s));

  EXPECT_EQ(Report(), "Successful automatic download.\n");
  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), mapping, {}).succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(1210)), "42");
  EXPECT_EQ(RawText(decoded, CParamIndex(1230)), "9");
  // The open customisation is neither written nor changed.
  EXPECT_EQ(Raw(CParamIndex(1210)), "0");
  EXPECT_FALSE(host.documentModified);
  EXPECT_EQ(closes.closes, 1);
}

// A program started for /D reads nothing of the radio on its own: the request log holds the
// download's steps alone. The radio restarts after the download; the program closes after the
// success entry without any message about the restarting radio.
TEST_F(DownloadTest, AutomaticDownloadAddressesTheRadioOnlyWithItsStepsAndClosesAfterTheRestart) {
  const std::string path = SaveCustomisation(
      [](CustomisationStore& saved) { SetRawText(saved, CParamIndex(1210), "42"); });
  frame->Session().SetAutomaticDownloadRun(true);
  frame->StartCommsThread();
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
  RunEventsFor(500ms);
  EXPECT_TRUE(radio.Requests().empty()) << "no reconnection reads";
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_REBOOT, {}) == 1; }, 60s));
  // The radio restarts: its link goes and comes back while the program waits for it.
  radio.SetSilent(true);
  RunEventsFor(1s);
  radio.SwitchOn();
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }, 60s));
  RunEventsFor(3s);

  EXPECT_EQ(Report(), "Successful automatic download.\n");
  EXPECT_EQ(closes.closes, 1);
  for (const ShownMessage& message : messages.shown) ADD_FAILURE() << message.text;
  std::vector<std::uint8_t> codes;
  for (const sim::SimRequest& request : radio.Requests()) codes.push_back(request.code);
  const std::vector<std::uint8_t> expected = {radio::MSG_READ_PARAMETER,
                                              radio::MSG_READ_RADIO_MODE,
                                              radio::MSG_READ_ADC,
                                              radio::MSG_READ_PARAMETER_LIST,
                                              radio::MSG_PREPARE_DOWNLOAD,
                                              radio::MSG_DOWNLOAD_CUSTOMISATION,
                                              radio::MSG_REBOOT};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(radio.Requests().front().data, ReadOf(901));
}

TEST_F(DownloadTest, AutomaticDownloadOutcomesThatEndEarlyLeaveTheirTexts) {
  // A file that does not exist: the radio is not addressed.
  const std::string missing = (folder / "missing.cst").string();
  frame->RadioSession().AutomaticDownload().Start(missing);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));
  EXPECT_EQ(Report(), "Could not open " + missing + ".\nAutomatic download will terminate.\n");
  EXPECT_TRUE(messages.Shown("Could not open " + missing));
  EXPECT_TRUE(radio.Requests().empty());

  // A file that is no customisation.
  const std::string garbage = (folder / "garbage.cst").string();
  std::ofstream(garbage) << "not a customisation";
  frame->RadioSession().AutomaticDownload().Start(garbage);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 2; }));
  EXPECT_EQ(Report(), "Could not open " + garbage + ".\nAutomatic download will terminate.\n");

  // A file without the switch-on texts: they are converted from the legacy ones on loading,
  // which leaves their tab group to be validated again.
  std::ifstream installed(host.ruleFilePath, std::ios::binary);
  std::string rules, line;
  while (std::getline(installed, line))
    if (line.rfind("@1,8250.", 0) != 0) rules += line + "\n";
  CustomisationStore partial(0, 0, WriteRules(rules, "partial.dat").c_str(), 3);
  partial.SetDefaults();
  const std::string unvalidated = (folder / "unvalidated.cst").string();
  CArchiveFileAccess().Save(partial, unvalidated);
  frame->RadioSession().AutomaticDownload().Start(unvalidated);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 3; }));
  EXPECT_EQ(Report(), unvalidated + " was not validated.\nAutomatic download will terminate.\n");

  // Without a link the step cannot be sent: the program ends with its message and no entry.
  const std::string path = SaveCustomisation([](CustomisationStore&) {});
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 4; }));
  EXPECT_TRUE(messages.Shown(
      "Programmer unable to communicate with radio.\nAutomatic download will terminate"));
  EXPECT_EQ(Report(), "(no report)");
}

TEST_F(DownloadTest, AutomaticDownloadAbortedByTheRadioReportsTheCommsFailure) {
  radio.SetReply(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimReply::Error(1, {1}));
  const std::string path = SaveCustomisation([](CustomisationStore&) {});
  Connect();
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }));
  EXPECT_EQ(Report(), "Automatic download failed - comms aborted.\n");
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
}

TEST_F(DownloadTest, AutomaticDownloadRefusedAtTheCodeOrVoltageQuestionIsNotSuccessful) {
  const std::string path = SaveCustomisation([](CustomisationStore&) {});
  Connect();
  // Cancel at the hardware-code question; a No at the voltage question ends the same way.
  SetRadioCode("BK1TT0000000123");
  messages.answers = {{"differs from Radio Hardware Code", IDCANCEL}};
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }));
  EXPECT_EQ(Report(), "Automatic download not Successful.\n");
  EXPECT_EQ(Count(radio::MSG_READ_RADIO_MODE, {}), 0);
  EXPECT_TRUE(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION).empty());
}

}  // namespace
