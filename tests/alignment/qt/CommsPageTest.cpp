// The frame every alignment page that talks to the radio shares: however a run or the page
// ends, the radio's test transmitter and receiver test are off afterwards; and ADC Outputs.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <QLineEdit>

#include "AlignmentFrameFixture.h"
#include "alignment/qt/AdcOutputs.h"
#include "alignment/qt/AlignCommsPage.h"
#include "app/DebugTerminal.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "radio/session/qt/CommsHost.h"

namespace align_frame {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kMeasure = 10;  // the radio's Rx level read

// A phase page in miniature: switches the test transmitter and the receiver test on, measures,
// then waits for the user.
class TestPhasePage : public CAlignCommsPage {
 public:
  explicit TestPhasePage(CAlignmentTool& tool) : CAlignCommsPage(tool, 12, "Test phase") {}
  void Start() {
    m_state = 0;
    BeginRun();
    PostCommsControl();
  }
  int State() const { return m_state; }
  int aborts = 0;

 private:
  void OnCommsControl() override {
    if (!IsLinkReady()) return AbortComms();
    switch (m_state) {
      case 0:
        return SendTransmitterOn();
      case 1:
        return SendRxTestOn();
      case 2:
        return SetLinkState(SendCommand(kMeasure));
      default:
        return;  // waits for the user
    }
  }
  void OnPageReply(int, const std::uint8_t*) override {
    ++m_state;
    PostCommsControl();
  }
  void OnRunAborted() override { ++aborts; }

  int m_state = 0;
};

class CommsPageTest : public AlignmentFrameTest {
 protected:
  void SetUp() override {
    AlignmentFrameTest::SetUp();
    alignmentRadio.SetEngineeringMode(true);
  }
  // The radio answers the measurement with `reply`: the run ends, and the receiver test and then
  // the transmitter are switched off; the page stays for another try.
  // The failure can come back before a poll sees the measurement outstanding, so the radio notes
  // the tests' state as the measurement reaches it.
  void EndsWithTheTestsOff(const sim::SimReply& reply) {
    auto measuredWithBothOn = std::make_shared<std::atomic<int>>(0);
    radio.SetResponder(kMeasure, [this, reply, measuredWithBothOn](const sim::Bytes&) {
      if (alignmentRadio.IsTransmitterOn() && alignmentRadio.IsRxTestOn()) ++*measuredWithBothOn;
      return reply;
    });
    TestPhasePage page(*tool);
    page.show();
    page.Start();
    ASSERT_TRUE(WaitUntil([&] { return page.aborts == 1 && TestsOff(); }));
    EXPECT_GE(measuredWithBothOn->load(), 1);
    const std::vector<sim::SimRequest> requests = alignmentRadio.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].code, 110);
    EXPECT_EQ(requests.back().code, 108);
    EXPECT_TRUE(page.isVisible());
  }
  bool TestsOff() const {
    return !alignmentRadio.IsTransmitterOn() && !alignmentRadio.IsRxTestOn();
  }
  // The page runs up to its measurement with both tests on.
  void StartUntilMeasuring(TestPhasePage& page) {
    page.show();
    page.Start();
    ASSERT_TRUE(WaitUntil([&] {
      const std::vector<sim::SimRequest> seen = radio.Requests();
      return alignmentRadio.IsTransmitterOn() && alignmentRadio.IsRxTestOn() && !seen.empty() &&
             seen.back().code == kMeasure;
    }));
  }
};

TEST_F(CommsPageTest, AFailureReplyEndsTheRunWithTheTestsOffRxFirst) {
  EndsWithTheTestsOff(sim::SimReply::Error(1));
}

TEST_F(CommsPageTest, ABusyRadioCancelledEndsTheRunWithTheTestsOff) {
  answered.answers = {{"rejected by the radio whilst", IDCANCEL}};
  EndsWithTheTestsOff(sim::SimReply::Error(2));
}

TEST_F(CommsPageTest, ARequestWithoutAReplyEndsTheRunWithTheTestsOff) {
  EndsWithTheTestsOff(sim::SimReply::Silence());
}

TEST_F(CommsPageTest, ClosingThePageWhileTestsAreOnSwitchesThemOffFirst) {
  for (int code : {int(IDCANCEL), int(IDOK)}) {
    SCOPED_TRACE(code);
    TestPhasePage page(*tool);
    StartUntilMeasuring(page);
    ASSERT_TRUE(WaitUntil([&] { return page.State() == 3 && frame->GetLinkState() == LINK_IDLE; }));
    bool finished = false;
    QObject::connect(&page, &QDialog::finished, [&](int result) {
      finished = true;
      EXPECT_EQ(result, code);
      EXPECT_TRUE(TestsOff());  // both were off before the page went
    });
    if (code == IDCANCEL) {
      page.close();  // the close box, as Esc
    } else {
      page.done(IDOK);
    }
    ASSERT_TRUE(WaitUntil([&] { return finished; }));
  }
}

TEST_F(CommsPageTest, TestsLeftOnAreSwitchedOffWhenTheLinkComesBack) {
  TestPhasePage page(*tool);
  StartUntilMeasuring(page);
  ASSERT_TRUE(WaitUntil([&] { return page.State() == 3 && frame->GetLinkState() == LINK_IDLE; }));
  const int linkUps = radio.LinkUpCount();
  radio.RestartLink();
  ASSERT_TRUE(WaitUntil([&] { return radio.LinkUpCount() > linkUps && TestsOff(); }));
  EXPECT_EQ(page.aborts, 1);  // the run ended with the link
}

// An open debug terminal belongs to the page while it exists, so that the page's modality leaves
// it usable, and goes back to the frame when the page goes.
TEST_F(CommsPageTest, TheDebugTerminalFollowsThePage) {
  CFrameRadioDialogs& dialogs = frame->RadioSession().RadioDialogs();
  dialogs.OnDebugTerminal();
  ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
  {
    TestPhasePage page(*tool);
    ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
    EXPECT_EQ(dialogs.DebugTerminalWindow()->parentWidget(), &page);
  }
  ASSERT_TRUE(dialogs.IsDebugTerminalOpen());
  EXPECT_EQ(dialogs.DebugTerminalWindow()->parentWidget(), frame);
}

TEST_F(CommsPageTest, AdcOutputsShowsEachReadingAndStopsAtABadReply) {
  for (std::uint8_t subType = 0; subType < 7; ++subType)
    alignmentRadio.SetAdcReading(subType, static_cast<std::uint8_t>(200 + subType));
  DialogScript script;
  script.ThenWhen<CAdcOutputs>([this](CAdcOutputs& dialog) {
    for (int subType = 0; subType < CAdcOutputs::kSubTypes; ++subType)
      if (dialog.Reading(subType)->text() != QString::number(200 + subType)) return false;
    // Another sub-type than the one asked for: polling stops, the readings stay.
    radio.SetResponder(radio::MSG_READ_ADC, [](const sim::Bytes&) {
      return sim::SimReply::Ok({9, 1, 0});
    });
    return true;
  });
  script.ThenWhen<CAdcOutputs>([this](CAdcOutputs& dialog) {
    if (!answered.Shown("An error was found in data received")) return false;
    EXPECT_EQ(dialog.Reading(3)->text(), "203");
    dialog.CloseButton()->click();
    return true;
  });
  tool->OnAdcOutputs();
  EXPECT_TRUE(script.Finished());
  // One cycle at a time: the requests alternate through the sub-types in order.
  const std::vector<sim::SimRequest> requests = alignmentRadio.Requests();
  for (std::size_t i = 0; i < requests.size() && i < 14; ++i)
    EXPECT_EQ(requests[i].data, sim::Bytes{static_cast<std::uint8_t>(i % 7)}) << i;
  EXPECT_EQ(frame->Comms().HasSecondaryHost(), false);
}

}  // namespace
}  // namespace align_frame
