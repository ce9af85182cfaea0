// The customisation download and the command line's automatic download, with the real main
// frame offscreen against the simulated radio on a pseudo-terminal: a success and a failure of
// each over the real link. Their steps' decisions and every fault at every request are tested
// against the session engine in virtual time (tests/radio/session).

#include <gtest/gtest.h>

#include <QCoreApplication>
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
#include "tests/TestFolder.h"
#include "tests/app/EventLoopWait.h"
#include "tests/model/InstalledStoreFixture.h"
#include "tests/sim/SimRadio.h"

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

// The radio takes the date (25), the subscriber class (a 16-bit value) and a system byte.
Bytes TestParameterList() {
  Bytes list;
  AddListEntry(list, 25, TYPE_STRING, 18);
  AddListEntry(list, 1210, TYPE_WORD, 2);
  AddListEntry(list, 1230, TYPE_BYTE, 1);
  return list;
}

class IdentityMapping : public RadioTextMapping {
 public:
  bool FromRadioIndex(std::uint16_t&) const override { return false; }
  bool ToRadioIndex(std::uint16_t&) const override { return false; }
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
    frame->RadioSession().Comms().SetPortSettings({1, 115200, radio.DevicePath()});
    frame->RadioSession().DownloadSteps().SetResetPinPause(10);
    frame->RadioSession().Engine().SetRebootPause(10);
    frame->RadioSession().Engine().SetPollInterval(kNoPresenceCheckMs);
    frame->installEventFilter(&closes);
    QObject::connect(&frame->StatusPanes(), &CFrameStatusPanes::MessageShown,
                     [this](const std::string& text) { statusSeen.insert(text); });
    BeginAutomaticRun();
  }
  ~DownloadTest() override {
    frame->StopComms();
    frame.reset();
    TestApp().AutomaticDownloadReport().Reset();
  }
  // A run for /D begins, reporting to the test's folder.
  void BeginAutomaticRun() { TestApp().AutomaticDownloadReport().Begin(folder.string() + "/"); }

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
    frame->RadioSession().Engine().Start(firstStep);
    ASSERT_TRUE(WaitUntil([&] { return !Idle(); }));
    ASSERT_TRUE(WaitUntil([&] { return Idle() && !frame->RadioSession().Progress().Dialog(); }));
  }
  bool StatusShown(const std::string& text) {
    return WaitUntil([&] { return statusSeen.count(text) != 0; });
  }
  bool Idle() const {
    return frame->RadioSession().Engine().CurrentStep() == 93 &&
           frame->RadioSession().Engine().ReplyTag() == 93 &&
           frame->RadioSession().Engine().NextStep() == 93;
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
    std::ifstream file(TestApp().AutomaticDownloadReport().Path(), std::ios::binary);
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
  TestFolder testFolder{"qv-download"};
  std::filesystem::path folder = testFolder.Path();
  std::set<std::string> statusSeen;
  IdentityMapping mapping;
};

// The download over the real link: the image the encoder builds from the radio's list, dated,
// then the radio's restart and the completion text. (The download's decisions and its faults
// are tested against the session engine in virtual time.)
TEST_F(DownloadTest, WritesTheImageTheEncoderBuildsAndRestartsTheRadio) {
  Connect();
  SetRaw(CParamIndex(1210), "77");
  SetRaw(CParamIndex(1230), "5");
  Download(22);

  EXPECT_TRUE(StatusShown("Customisation Download Complete"));
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 1);
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(messages.shown.empty());

  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  ASSERT_FALSE(sent.empty());
  // The image is what the encoder builds from the same list. The reconnection after the reboot
  // may have fitted the open document to the radio again, so the list is built afresh here.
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

TEST_F(DownloadTest, ARefusedImageAbortsWithTheDownloadFailureTextAndNoRestart) {
  Connect();
  radio.SetReply(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimReply::Error(1, {1}));
  Download(22);
  EXPECT_TRUE(messages.Shown("Write Failure - Comms will be aborted\nCust Download Unsuccessful"));
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
  EXPECT_FALSE(frame->RadioSession().Progress().Dialog());
}

// A program started for /D reads nothing of the radio on its own: the request log holds the
// download's steps alone. It writes the named file, not the open customisation, and closes after
// the success entry without any message about the radio, which restarts meanwhile.
TEST_F(DownloadTest, AutomaticDownloadWritesTheNamedFileWithItsStepsAloneAndReportsSuccess) {
  const std::string path = SaveCustomisation([](CustomisationStore& saved) {
    SetRawText(saved, CParamIndex(1210), "42");
    SetRawText(saved, CParamIndex(1230), "9");
  });
  std::ofstream(TestApp().AutomaticDownloadReport().Path()) << "an earlier run\n";
  frame->RadioSession().Engine().SetAutomaticDownloadRun(true);
  frame->StartCommsThread();
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return Count(radio::MSG_REBOOT, {}) == 1; }));
  radio.SetSilent(true);  // restarting
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }));
  radio.SwitchOn();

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

  const Bytes sent = radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), mapping, {}).succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(1210)), "42");
  EXPECT_EQ(RawText(decoded, CParamIndex(1230)), "9");
  // The open customisation is neither written nor changed.
  EXPECT_EQ(Raw(CParamIndex(1210)), "0");
  EXPECT_FALSE(host.documentModified);
}

// Each run that ends before its download leaves its text, in a window of its own: a run closes
// its window once.
TEST_F(DownloadTest, AutomaticDownloadOfAMissingFileEndsEarlyWithItsText) {
  // The radio is not addressed.
  const std::string missing = (folder / "missing.cst").string();
  frame->RadioSession().AutomaticDownload().Start(missing);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));
  EXPECT_EQ(Report(), "Could not open " + missing + ".\nAutomatic download will terminate.\n");
  EXPECT_TRUE(messages.Shown("Could not open " + missing));
  EXPECT_TRUE(radio.Requests().empty());
}

TEST_F(DownloadTest, AutomaticDownloadOfAFileThatIsNoCustomisationTellsWhy) {
  const std::string garbage = (folder / "garbage.cst").string();
  std::ofstream(garbage) << "not a customisation";
  frame->RadioSession().AutomaticDownload().Start(garbage);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));
  EXPECT_EQ(
      Report(),
      "Could not open " + garbage +
          ".\nThe file ends before its data is complete\nAutomatic download will terminate.\n");
}

TEST_F(DownloadTest, AutomaticDownloadOfAFileNotValidatedEndsEarlyWithItsText) {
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
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));
  EXPECT_EQ(Report(), unvalidated + " was not validated.\nAutomatic download will terminate.\n");
}

// Without a link the step cannot be sent: the program ends with its message and no entry.
TEST_F(DownloadTest, AutomaticDownloadWithoutALinkEndsWithItsMessageAndNoEntry) {
  const std::string path = SaveCustomisation([](CustomisationStore&) {});
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));
  EXPECT_TRUE(messages.Shown(
      "Programmer unable to communicate with radio.\nAutomatic download will terminate"));
  EXPECT_EQ(Report(), "(no report)");
}

// A run that ends before its download (a file that cannot be opened, a report of an earlier run
// that cannot be removed) leaves the connected radio alone while its warning waits for the OK:
// the presence check, whose turn comes meanwhile, sends nothing.
class AutomaticDownloadEndingEarlyTest : public DownloadTest,
                                         public testing::WithParamInterface<bool> {};

TEST_P(AutomaticDownloadEndingEarlyTest, SendsNothingToTheRadioWhileItsWarningWaits) {
  const bool reportCannotBeRemoved = GetParam();
  frame->RadioSession().Engine().SetAutomaticDownloadRun(true);
  frame->StartCommsThread();
  ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
  std::string path = (folder / "missing.cst").string();
  if (reportCannotBeRemoved) {
    // A folder that is not empty stands where the report goes.
    const std::filesystem::path report = folder / "autorept.txt";
    std::filesystem::create_directories(report / "kept");
    path = SaveCustomisation([](CustomisationStore&) {});
  }
  const std::size_t requests = radio.Requests().size();

  std::vector<std::string> warnings;
  std::vector<int> stepsWhileWaiting;
  std::vector<int> linkWhileWaiting;
  CMessage::SetPresenter([&](CMessage::Kind, const std::string& text, unsigned) {
    warnings.push_back(text);
    // The two-second timer's turn, and whatever it posts, while the box is open.
    frame->RadioSession().Engine().PollRadio();
    QCoreApplication::processEvents();
    stepsWhileWaiting.push_back(frame->RadioSession().Engine().CurrentStep());
    linkWhileWaiting.push_back(frame->GetLinkState());
    return static_cast<int>(IDOK);
  });
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes == 1; }));

  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind(reportCannotBeRemoved ? "Could not remove " : "Could not open ", 0),
            0u)
      << warnings[0];
  EXPECT_EQ(stepsWhileWaiting, std::vector<int>{session::STEP_IDLE});
  EXPECT_EQ(linkWhileWaiting, std::vector<int>{radio::LINK_IDLE}) << "no request under way";
  EXPECT_EQ(radio.Requests().size(), requests);
}

INSTANTIATE_TEST_SUITE_P(Failures, AutomaticDownloadEndingEarlyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ReportCannotBeRemoved" : "FileCannotBeOpened";
                         });

TEST_F(DownloadTest, AutomaticDownloadAbortedByTheRadioReportsTheCommsFailure) {
  radio.SetReply(radio::MSG_DOWNLOAD_CUSTOMISATION, sim::SimReply::Error(1, {1}));
  const std::string path = SaveCustomisation([](CustomisationStore&) {});
  Connect();
  frame->RadioSession().AutomaticDownload().Start(path);
  ASSERT_TRUE(WaitUntil([&] { return closes.closes > 0; }));
  EXPECT_EQ(Report(), "Automatic download failed - comms aborted.\n");
  EXPECT_EQ(Count(radio::MSG_REBOOT, {}), 0);
}

}  // namespace
