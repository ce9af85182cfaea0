// Every box a radio operation opens, found through the presenter, crossed with every way the link
// comes back with another radio behind it, and with every answer: the real main frame offscreen
// against the simulated radio. A run of each operation first finds its boxes; then for each box
// and each answer the operation runs again from the start, and at that box the cable goes to
// radio B (of the same hardware code, another serial number and TEI). Whatever the answer, radio
// B is only read from then on, the program neither crashes nor stays busy, and an upload of
// radio B then runs as on any radio connected.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AppFixture.h"
#include "app/CustomisationUpload.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/MainFrame.h"
#include "app/QmvDoc.h"
#include "app/core/CommandIds.h"
#include "app/core/DefaultShellSettings.h"
#include "app/core/StartupPaths.h"
#include "model/ModelHost.h"
#include "model/RawText.h"
#include "radio/link/CommsRequest.h"
#include "radio/link/DataLink.h"
#include "radio/session/AlignComms.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"
#include "tests/app/BoxBranching.h"
#include "tests/app/EventLoopWait.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/SimRadio.h"

namespace {

using branching::BoxWalker;
using branching::Branch;
using branching::FoundBox;
using branching::Way;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr char kRadioBSerial[] = "SN77777";
// How long a silent radio keeps its link while the cable is moved by silence, and otherwise (the
// program's own limit, so that a loaded machine loses no link by chance).
constexpr int kSilenceMs = 600;
constexpr int kUsualSilenceMs = radio::kDpActivityTicks * radio::kDpTickMs;

// The validation warnings are asked.
class WarningSettings final : public DefaultShellSettings {
 public:
  using DefaultShellSettings::DefaultShellSettings;
  int GetAudio() const override { return 0; }
  int GetValidationWarningEnable() const override { return 1; }
};

// One start of the program against radio A, which can be swapped for radio B.
class Program {
 public:
  Program() {
    const std::string stage = m_dir.path().toStdString() + "/";
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/TestRule.dat", stage + "TestRule.dat");
    fs::copy_file(QV_BLANK_TEMPLATE, stage + "English.ctt");
    TestApp().SetSettings(std::make_unique<WarningSettings>(stage));
    TestApp().GetLogon().Clear();
    TestApp().GetLogon().accessLevel = 3;
    frame = &TestApp().CreateFrameAndDocument();
    const std::string adapter = stage + "radio-adapter";
    radio.KeepDeviceLink(adapter);
    CCommsHost& comms = frame->RadioSession().Comms();
    comms.SetPortSettings({1, 115200, adapter});
    frame->RadioSession().Engine().SetRebootPause(10);
    frame->RadioSession().Engine().SetPollInterval(100);
    radioA = std::make_unique<sim::SimCustomisation>(stage + "TestRule.dat");
    radioB = std::make_unique<sim::SimCustomisation>(stage + "TestRule.dat");
    radioB->SetValue(CParamIndex(23), kRadioBSerial);
    radioB->SetValue(CParamIndex(960), "777777777777777");
    radio.SetReply(radio::MSG_READ_DISABLED_STATE, sim::SimReply::Ok({0, 0}));
    radioA->InstallOn(radio);
    frame->StartCommsThread();
  }
  ~Program() {
    frame->StopComms();
    TestApp().ExitInstance();
    TestApp().GetLogon().Clear();
    TestApp().SetSettings(
        std::make_unique<DefaultShellSettings>(DirectoryOf(TestApp().GetIniFileName())));
    ModelHost::Install(nullptr);
  }

  CQmvDoc& Doc() { return *TestApp().GetDocument(); }
  bool Idle() const {
    return frame->RadioSession().Engine().CurrentStep() == session::STEP_IDLE &&
           frame->RadioSession().Engine().ReplyTag() == session::STEP_IDLE &&
           frame->RadioSession().Engine().NextStep() == session::STEP_IDLE &&
           frame->RadioSession().Progress().Dialog() == nullptr;
  }
  int KeyReadsSince(std::size_t first) const {
    const std::vector<sim::SimRequest> requests = radio.Requests();
    int reads = 0;
    for (std::size_t i = first; i < requests.size(); ++i)
      reads += requests[i].code == radio::MSG_READ_PARAMETER && requests[i].data == ReadOf(6001);
    return reads;
  }
  // The radio is read as a radio newly connected, and nothing talks to it.
  bool Connected() const { return KeyReadsSince(0) > 0 && Rests(); }
  // The link is up and nothing talks to the radio.
  bool Rests() const { return Idle() && frame->GetLinkState() == radio::LINK_IDLE; }

  // The program has heard of the move and rests with radio B: a radio plugged in again is read
  // as newly connected first.
  bool Settled(Way way) const {
    return CAlignComms::LinkChanges() != changesAtMove && Rests() &&
           (way != Way::Unplug || KeyReadsSince(movedAt) > 0);
  }

  // Radio B takes radio A's place by `way`; true once the program has noticed: the box it was
  // asked in has gone, or the link is back and nothing talks to the radio.
  bool MoveCable(Way way, const QDialog& box) {
    // The program may close and delete the box as soon as the event loop turns: it is held by a
    // guard from the start, never by its address.
    const QPointer<const QDialog> open(&box);
    movedAt = radio.Requests().size();
    changesAtMove = CAlignComms::LinkChanges();
    const std::uint32_t changes = changesAtMove;
    switch (way) {
      case Way::Unplug:
        radio.Unplug();
        if (!WaitUntil([&] { return frame->GetLinkState() == radio::LINK_CLOSED; })) return false;
        radioB->InstallOn(radio);
        radio.Plug();
        break;
      case Way::PowerCycle:
        radio.SwitchOff();
        radioB->InstallOn(radio);
        radio.SwitchOn();
        break;
      case Way::LinkRestart:
        radioB->InstallOn(radio);
        radio.RestartLink();
        break;
      case Way::Silence: {
        CCommsHost& comms = frame->RadioSession().Comms();
        comms.SetSilenceTimeout(kSilenceMs);
        radio.SetSilent(true);
        const bool lost = WaitUntil([&] { return CAlignComms::LinkChanges() != changes; });
        comms.SetSilenceTimeout(kUsualSilenceMs);
        if (!lost) return false;
        radioB->InstallOn(radio);
        radio.SetSilent(false);
        break;
      }
    }
    return WaitUntil([&] {
      return !open || !open->isVisible() || (CAlignComms::LinkChanges() != changes && Rests());
    });
  }

  bool Received(std::uint8_t code) const {
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == code) return true;
    return false;
  }
  // The writes radio B got: none but reads may reach it.
  std::vector<int> WritesSinceMove() const {
    std::vector<int> writes;
    const std::vector<sim::SimRequest> requests = radio.Requests();
    for (std::size_t i = movedAt; i < requests.size(); ++i)
      if (!radio::IsReadRequest(requests[i].code)) writes.push_back(requests[i].code);
    return writes;
  }

  QTemporaryDir m_dir;
  sim::SimRadio radio;
  CMainFrame* frame = nullptr;
  std::unique_ptr<sim::SimCustomisation> radioA;
  std::unique_ptr<sim::SimCustomisation> radioB;
  std::size_t movedAt = 0;
  std::uint32_t changesAtMove = 0;
};

// A radio operation as the user starts it, its radio set up so that it asks its questions.
struct Scenario {
  const char* name;
  std::function<void(Program&)> arrange;
  std::function<void(Program&)> start;
  // Whether it has ended on radio A as it does when nothing goes wrong.
  std::function<bool(Program&)> completed;
};

// Radio > Write: a customisation that fails its validation (Download customisation anyway?, a
// question of the command), and radio A's low battery (a question of the operation).
const Scenario kDownload{
    "Download",
    [](Program& program) {
      program.radio.SetReply(radio::MSG_READ_RADIO_MODE,
                             sim::SimReply::Ok({RADIO_MODE_ENGINEERING}));
      program.radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 0, 0}));
    },
    [](Program& program) {
      program.frame->Commands().Action(cmd::DownloadCustomisation)->trigger();
    },
    [](Program& program) { return program.Received(radio::MSG_REBOOT); }};

// Upload Customisation: radio A lists a parameter this program does not know (the question in a
// dialog of its own).
const Scenario kUpload{
    "Upload",
    [](Program& program) {
      program.Doc().SetModifiedFlag(false);
      Bytes list = program.radioA->ParameterListReply();
      list.insert(list.end(), {9990 >> 8, 9990 & 0xFF, 2, 0, 0, 4});
      program.radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(list));
    },
    [](Program& program) { program.frame->RadioSession().Upload().Start(); },
    [](Program& program) {
      return program.frame->StatusPanes().Message() == "Customisation Upload Complete";
    }};

class BoxBranchingTest : public ::testing::TestWithParam<std::tuple<Scenario, Way>> {
 protected:
  // Runs the scenario once, branched at `branch` when given; the boxes found.
  std::vector<FoundBox> RunOnce(const std::optional<Branch>& branch, bool& closedByProgram) {
    Program program;
    const auto& [scenario, way] = GetParam();
    EXPECT_TRUE(WaitUntil([&] { return program.Connected(); })) << "radio A connected";
    scenario.arrange(program);
    std::optional<Branch> armed = branch;
    if (armed)
      armed->moveCable = [&program, way = way](QDialog& box) {
        EXPECT_TRUE(program.MoveCable(way, box)) << "the program noticed the cable moved";
      };
    BoxWalker walker(armed);
    scenario.start(program);
    if (!branch) {
      EXPECT_TRUE(WaitUntil([&] { return scenario.completed(program) && program.Idle(); }))
          << "the scenario completes when nothing goes wrong: "
          << testing::PrintToString(walker.Told()) << " " << program.frame->StatusPanes().Message()
          << " found " << walker.Found().size() << ": "
          << (walker.Found().empty() ? "" : walker.Found().back().text) << " step "
          << program.frame->RadioSession().Engine().CurrentStep();
      return walker.Found();
    }
    EXPECT_TRUE(WaitUntil([&, way = way] { return walker.Branched() && program.Settled(way); }))
        << "the program rests with radio B";
    closedByProgram = walker.ClosedByProgram();
    EXPECT_EQ(program.WritesSinceMove(), std::vector<int>{}) << "radio B is only read";
    EXPECT_FALSE(scenario.completed(program));
    // A new operation on radio B runs as on any radio connected.
    program.Doc().SetModifiedFlag(false);
    program.radioB->InstallOn(program.radio);
    const std::size_t before = program.radio.Requests().size();
    EXPECT_TRUE(program.frame->RadioSession().Upload().Start());
    EXPECT_TRUE(WaitUntil([&] {
      return program.frame->StatusPanes().Message() == "Customisation Upload Complete" &&
             program.Idle();
    })) << "radio B is uploaded";
    EXPECT_EQ(RawText(program.Doc(), CParamIndex(23)), kRadioBSerial);
    EXPECT_GT(program.radio.Requests().size(), before);
    return walker.Found();
  }
};

TEST_P(BoxBranchingTest, NothingIsWrittenIntoTheRadioConnectedAfterAnyBox) {
  bool unused = false;
  const std::vector<FoundBox> boxes = RunOnce(std::nullopt, unused);
  ASSERT_FALSE(boxes.empty()) << "the operation asks something";
  for (std::size_t box = 0; box < boxes.size(); ++box) {
    for (int answer = 0; answer < boxes[box].answers; ++answer) {
      SCOPED_TRACE(testing::Message()
                   << "box " << box << " (" << boxes[box].text << "), answer " << answer);
      bool closed = false;
      RunOnce(Branch{box, answer, {}}, closed);
      if (closed) break;  // no answer can be given to a box the program closed
    }
  }
}

std::string BranchName(const testing::TestParamInfo<std::tuple<Scenario, Way>>& info) {
  return std::string(std::get<Scenario>(info.param).name) +
         branching::WayName(std::get<Way>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Operations, BoxBranchingTest,
                         testing::Combine(testing::Values(kDownload, kUpload),
                                          testing::Values(Way::Unplug, Way::PowerCycle,
                                                          Way::LinkRestart, Way::Silence)),
                         BranchName);

}  // namespace
