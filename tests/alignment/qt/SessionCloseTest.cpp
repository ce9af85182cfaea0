// Closing the session or the tool with Yes to "Save Alignment Data to Radio ?", through the
// window against the simulated alignment radio: the radio saves and restarts and is read again,
// or, cut off at any request of the save (silent, switched off and on, its cable pulled out and
// put back), the save goes on when the radio returns or the user is told what the radio may hold.
// Afterwards the program is idle with its presence check running and the commands enabled; under
// /A the program ends once the save has ended, without stopping anything.

#include <gtest/gtest.h>

#include <QEvent>

#include <iterator>
#include <string>
#include <vector>

#include "AlignSessionFixture.h"
#include "app/FrameSession.h"
#include "radio/session/qt/CommsHost.h"

namespace align_frame {
namespace {

enum class Cut { None, Silence, PowerCycle, Unplug };

constexpr std::uint8_t kSaveRequests[] = {152, 33, 101};
// What the radio may hold when the save is cut off at each request for good (a restart request
// never is: unanswered, it counts as answered).
constexpr const char* kHolds[] = {"The alignment data was not saved in the radio",
                                  "The alignment data may not have been saved in the radio",
                                  "but the radio may not have restarted"};
constexpr char kStopped[] = "Closing the program has stopped the radio operation";

struct CloseCase {
  int command;  // Close Session, or Close Alignment Tool under /A
  Cut cut;
  std::size_t at;  // the save's request that the cut meets, from 0
};

std::string CaseName(const testing::TestParamInfo<CloseCase>& info) {
  static const char* const kCuts[] = {"Whole", "Silence", "PowerCycle", "Unplug"};
  return std::string(info.param.command == cmd::CloseAlignSession ? "Session" : "Tool") +
         kCuts[static_cast<int>(info.param.cut)] + "At" +
         std::to_string(kSaveRequests[info.param.at]);
}

// Counts the close events of the window it watches.
struct CloseCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    seen += event->type() == QEvent::Close;
    return false;
  }
  int seen = 0;
};

class SessionCloseTest : public AlignSessionTest, public testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    UseAdapterName();
    OpenSession("AK1TS0000000123");
    if (GetParam().command == cmd::CloseAlignmentTool) {
      commandLine.Parse("/A " + Stage("align.cfg"), [](const std::string&) {});
      frame->installEventFilter(&closes);
    }
    answered.answers = {{"Save changes to", IDNO}};  // the customisation, as the program closes
  }

  CloseCounter closes;

  // The cut at the save's request, and the radio's return, as the case has them.
  void CutAndReturn() {
    const CloseCase c = GetParam();
    // Silence is armed before the save: the radio stays quiet.
    if (c.cut == Cut::None || c.cut == Cut::Silence) return;
    ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
    if (c.cut == Cut::Unplug) {
      PullOut();
      PlugIn();
    }
    radio.SwitchOn();
  }
  // The save goes on to its end when the radio returns, and when the radio restarts without a
  // word: the link takes a restart request's silence for its answer.
  bool Completes() const {
    const CloseCase c = GetParam();
    return c.cut == Cut::None || c.cut == Cut::PowerCycle ||
           (c.cut == Cut::Silence && kSaveRequests[c.at] == 101);
  }
};

TEST_P(SessionCloseTest, TheSaveEndsAndTheProgramIsUsableOrEnds) {
  const CloseCase c = GetParam();
  if (c.cut == Cut::Silence) {
    alignmentRadio.StayQuietOnce(kSaveRequests[c.at]);
    // The link gives the unanswered request up sooner than the radio's own 40 s.
    frame->RadioSession().Comms().SetReplyTimeout(1000);
  } else if (c.cut != Cut::None) {
    radio.SwitchOffAfter(kSaveRequests[c.at]);
  }
  const int readsBefore = Count(ReadOf(6001));
  Run(c.command);  // Yes to the save question
  CutAndReturn();

  if (c.command == cmd::CloseAlignmentTool) {
    // The program ends once the save has ended, and stops nothing.
    ASSERT_TRUE(WaitUntil([&] { return closes.seen > 0; }));
    EXPECT_FALSE(answered.Shown(kStopped));
  } else {
    // Read again after the restart or the link's return; the presence check runs again.
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > readsBefore && Idle(); }));
    frame->RadioSession().Engine().SetPollInterval(100);
    const int checks = Count(ReadOf(901));
    ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(901)) > checks && Idle(); }));
    for (int id : {cmd::OpenAlignSession, cmd::CloseAlignmentTool}) EXPECT_TRUE(Enabled(id)) << id;
  }
  // The simulated radio counts no restart that it kept quiet about.
  EXPECT_EQ(alignmentRadio.IsSaved(), Completes() && c.cut != Cut::Silence);
  if (Completes()) {
    for (const char* holds : kHolds)
      EXPECT_FALSE(answered.Shown(holds)) << testing::PrintToString(answered.shown);
  } else {
    EXPECT_TRUE(answered.Shown(kHolds[c.at])) << testing::PrintToString(answered.shown);
  }
}

std::vector<CloseCase> Cases() {
  std::vector<CloseCase> cases;
  for (const int command : {cmd::CloseAlignSession, cmd::CloseAlignmentTool}) {
    cases.push_back({command, Cut::None, 0});
    for (const Cut cut : {Cut::Silence, Cut::PowerCycle, Cut::Unplug})
      for (std::size_t at = 0; at < std::size(kSaveRequests); ++at)
        cases.push_back({command, cut, at});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCut, SessionCloseTest, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace align_frame
