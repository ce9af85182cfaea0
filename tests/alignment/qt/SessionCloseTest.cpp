// Closing the session or the tool with Yes to "Save Alignment Data to Radio ?", through the
// window against the simulated alignment radio: the radio saves and restarts and is read again,
// or, cut off at any request of the save (silent, switched off and on, its cable pulled out and
// put back), the user is told what the radio may hold: the save is never sent again to the radio
// that comes back, which may be another or may have lost the session's values. Only a restart
// request is done by a radio that comes back.
// Afterwards the program is idle with its presence check running and the commands enabled; under
// /A the program ends once the save has ended and its message has been read, without stopping
// anything. (Every cut at every
// request in virtual time: tests/radio/session/CutOffTest.cpp.)

#include <gtest/gtest.h>

#include <QEvent>
#include <QMessageBox>

#include <algorithm>
#include <chrono>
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
// How long the radio is switched off, or its cable out.
constexpr std::chrono::milliseconds kAway{300};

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
      commandLine.Parse({"/A", Stage("align.cfg")}, [](const std::string&) {});
      frame->installEventFilter(&closes);
    }
    answered.answers = {{"Save changes to", IDNO}};  // the customisation, as the program closes
  }

  CloseCounter closes;

  // The save ends as asked when the radio restarts without a word: the link takes a restart
  // request's silence for its answer, and a radio back from being switched off has restarted.
  bool Completes() const {
    const CloseCase c = GetParam();
    return c.cut == Cut::None ||
           ((c.cut == Cut::PowerCycle || c.cut == Cut::Silence) && kSaveRequests[c.at] == 101);
  }
};

TEST_P(SessionCloseTest, TheSaveEndsAndTheProgramIsUsableOrEnds) {
  const CloseCase c = GetParam();
  const std::uint8_t request = kSaveRequests[c.at];
  switch (c.cut) {
    case Cut::None:
      break;
    case Cut::Silence:
      // It takes the request and never answers it; the link gives the request up sooner than
      // its own 40 s.
      alignmentRadio.StayQuietOnce(request);
      frame->RadioSession().Comms().SetReplyTimeout(1000);
      break;
    case Cut::PowerCycle:
      radio.CutOffAfter(request, sim::SimRadio::CutOff::PowerCycle, kAway);
      break;
    case Cut::Unplug:
      frame->RadioSession().Engine().SetPollInterval(100);  // the timer that tries the port again
      radio.CutOffAfter(request, sim::SimRadio::CutOff::Unplug, kAway);
      break;
  }
  const int readsBefore = Count(ReadOf(6001));
  // What the radio may hold is told in a box shown for real, while the program goes on behind it
  // (the radio comes back and is read again): the program ends only once the user has read it.
  bool closedBehindTheBox = false;
  if (c.command == cmd::CloseAlignmentTool) {
    answered.whileShown = [&](const std::string& text) {
      QMessageBox box(QMessageBox::Warning, "Varnok Quillon", QString::fromStdString(text));
      box.setWindowModality(Qt::ApplicationModal);
      box.show();
      WaitUntil([&] { return closes.seen > 0 || (Count(ReadOf(6001)) > readsBefore && Idle()); });
      closedBehindTheBox = closedBehindTheBox || closes.seen > 0;
    };
  }
  Run(c.command);  // Yes to the save question

  if (c.command == cmd::CloseAlignmentTool) {
    // The program ends once the save has ended, and stops nothing.
    ASSERT_TRUE(WaitUntil([&] { return closes.seen > 0; }));
    EXPECT_FALSE(closedBehindTheBox) << "the program ended while its message was shown";
    EXPECT_FALSE(answered.Shown(kStopped));
  } else {
    // Read again after the restart or the link's return.
    ExpectReadAgainAndUsable(readsBefore, {cmd::OpenAlignSession, cmd::CloseAlignmentTool});
  }
  // The simulated radio counts no restart request that it did not answer (kept quiet, or switched
  // off once it had taken it), and a restart is asked once.
  EXPECT_EQ(alignmentRadio.IsSaved(), Completes() && (c.cut == Cut::None || request != 101));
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

// The radio that saved its alignment restarts without answering, silent for longer than the
// link waits for the restart's reply, then asks for the link: it is restarted once, and the
// program reads it again, runs its presence check and the tool's commands act.
using SilentRestartTest = AlignSessionTest;

TEST_F(SilentRestartTest, TheRadioIsReadAgainOnceItHasRestarted) {
  OpenSession("AK1TS0000000123");
  radio.SetRestartSilence(std::chrono::milliseconds(1500));
  const std::size_t before = radio.Requests().size();
  const int readsBefore = Count(ReadOf(6001));
  Run(cmd::CloseAlignSession);
  ExpectReadAgainAndUsable(readsBefore, {cmd::OpenAlignSession, cmd::CloseAlignmentTool});
  std::vector<std::uint8_t> writes;
  for (std::size_t i = before; i < radio.Requests().size(); ++i)
    if (radio.Requests()[i].code != radio::MSG_READ_PARAMETER)
      writes.push_back(radio.Requests()[i].code);
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(std::vector<std::uint8_t>(writes.begin(), writes.begin() + 3),
            (std::vector<std::uint8_t>{152, 33, 101}));
  EXPECT_EQ(std::count(writes.begin(), writes.end(), 101), 1);
  EXPECT_FALSE(answered.Shown("The link to the radio was lost"));
}

}  // namespace
}  // namespace align_frame
