// ADC Outputs' polling in virtual time: one cycle of seven readings at a time, a new cycle at
// the first tick after one ends, and the faults that stop it or close the page.

#include <gtest/gtest.h>

#include "alignment/AdcOutputsRun.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignSequencer.h"
#include "radio/link/CommsRequest.h"
#include "tests/alignment/AlignRunRig.h"

namespace align_run {
namespace {

constexpr int kTick = CAdcOutputsRun::kPollIntervalMs;

struct AdcView final : RecordingPage<AdcOutputsView> {
  void ShowReading(int subType, int reading) override { readings[subType] = reading; }
  std::map<int, int> readings;
};

class AdcOutputsRunTest : public ::testing::Test {
 protected:
  AdcOutputsRunTest() {
    OpenKnownSession(host);
    for (std::uint8_t subType = 0; subType < CAdcOutputsRun::kSubTypes; ++subType)
      host.radio.SetAdcReading(subType, static_cast<std::uint8_t>(200 + subType));
  }
  // The requests are reads of the ADC outputs 0 to 6, in order, cycle after cycle.
  void ExpectCycles(std::size_t cycles) const {
    ASSERT_EQ(host.link.requests.size(), cycles * CAdcOutputsRun::kSubTypes);
    for (std::size_t i = 0; i < host.link.requests.size(); ++i) {
      EXPECT_EQ(host.link.requests[i].code, radio::MSG_READ_ADC);
      EXPECT_EQ(host.link.requests[i].data, Bytes{static_cast<std::uint8_t>(i % 7)}) << i;
    }
  }
  void Tick(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      host.clock.Advance(kTick);
      Settle(host);
    }
  }

  FakeRunHost host;
  AdcView view;
};

TEST_F(AdcOutputsRunTest, EachTickStartsACycleOfTheSevenReadings) {
  CAdcOutputsRun run(host, view);
  Settle(host);
  ExpectCycles(1);
  for (int subType = 0; subType < CAdcOutputsRun::kSubTypes; ++subType)
    EXPECT_EQ(view.readings[subType], 200 + subType);
  Tick(2);
  ExpectCycles(3);
  EXPECT_TRUE(view.ended.empty());
  EXPECT_TRUE(host.messages.empty());
}

// A cycle whose reply is late is not overtaken: ticks start nothing while it runs.
TEST_F(AdcOutputsRunTest, ATickDuringACycleStartsNoOther) {
  host.link.FailAt(3, Fault::Silent);
  CAdcOutputsRun run(host, view);
  Settle(host);
  Tick(4);
  EXPECT_EQ(host.link.requests.size(), 4u);
  host.link.TimeOut();  // the read of output 3 gets no answer: the run ends with the page
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  Tick(2);
  EXPECT_EQ(host.link.requests.size(), 4u);
}

// A reply without its reading, or for another output, stops the polling with the page open;
// the readings shown stay.
TEST_F(AdcOutputsRunTest, ABadReplyStopsPollingAndKeepsTheReadings) {
  struct Case {
    sim::SimReply reply;
    const char* warning;
  };
  for (const Case& c : {Case{sim::SimReply::Ok({9, 1}), prep_text::kDataError},
                        Case{sim::SimReply::Ok({3}), prep_text::kDataNotReceived}}) {
    SCOPED_TRACE(c.warning);
    FakeRunHost host;
    AdcView view;
    OpenKnownSession(host);
    host.radio.SetAdcReading(2, 77);
    host.link.ReplyAt(3, c.reply);
    CAdcOutputsRun run(host, view);
    Settle(host);
    for (int i = 0; i < 4; ++i) {
      host.clock.Advance(kTick);
      Settle(host);
    }
    EXPECT_TRUE(host.Shown(c.warning));
    EXPECT_EQ(host.link.requests.size(), 4u);
    EXPECT_EQ(view.readings[2], 77);
    EXPECT_EQ(view.readings.count(3), 0u);
    EXPECT_TRUE(view.ended.empty());
  }
}

TEST_F(AdcOutputsRunTest, ABusyRadioRetriedGoesOnAndARefusalClosesThePage) {
  host.link.FailAt(2, Fault::Busy);
  {
    CAdcOutputsRun run(host, view);
    Settle(host);
    EXPECT_TRUE(host.Shown("rejected by the radio whilst"));
    Tick();
    EXPECT_EQ(host.link.requests.size(), 15u);  // output 2 again, then the cycles go on
    EXPECT_TRUE(view.ended.empty());
  }
  FakeRunHost refused;
  AdcView refusedView;
  OpenKnownSession(refused);
  refused.link.FailAt(0, Fault::Refused);
  CAdcOutputsRun run(refused, refusedView);
  Settle(refused);
  EXPECT_TRUE(refused.Shown(CAlignComms::kUnspecifiedFailureText));
  EXPECT_EQ(refusedView.ended, std::vector<int>{alignEndCancel});
}

// The link lost between cycles: the page closes with the critical message at the next poll,
// or at once when the connection is lost.
TEST_F(AdcOutputsRunTest, WithoutALinkThePageCloses) {
  {
    CAdcOutputsRun run(host, view);
    Settle(host);
    host.SetLinkState(radio::LINK_DOWN);
    Tick();
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().kind, AlignRunHost::MessageKind::Critical);
    EXPECT_EQ(host.messages.back().text, prep_text::kCannotCommunicate);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
    Tick(2);
    ExpectCycles(1);
  }
  FakeRunHost dropped;
  AdcView droppedView;
  OpenKnownSession(dropped);
  dropped.link.FailAt(4, Fault::LineDrop);
  CAdcOutputsRun run(dropped, droppedView);
  Settle(dropped);
  EXPECT_EQ(droppedView.ended, std::vector<int>{alignEndCancel});
  EXPECT_EQ(dropped.status, "");
  EXPECT_EQ(droppedView.status, "Connection lost. Trying to re-initialize communications.");
}

}  // namespace
}  // namespace align_run
