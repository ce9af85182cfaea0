// The Tx bias pages' run in virtual time: the fixed bias of the TT and TZ bands, the starting
// bias, the steps the user makes (one write at a time, held at 120), Accept and Cancel waiting
// for an outstanding write, and every fault at every request.

#include <gtest/gtest.h>

#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxBiasRun.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

using Setting = CTxBiasRun::Setting;

// Each test builds a run on a fake host and view, calls the handlers that the page's controls
// stand for, and lets Settle play out the requests before it checks what was sent and shown. Radio
// kind and band have to be set before the run is built, because construction alone already shows
// the starting bias. OK then starts the adjustment, steps write new values, and Accept or Cancel
// closes it. Host and view are declared in the fixture so that they outlive the run, which works
// on both.
class TxBiasRunTest : public ::testing::Test {
 protected:
  TxBiasRunTest() { OpenSession(host); }
  void SetRadio(bool portable, const std::string& band) {
    host.portable = portable;
    host.band = band;
  }
  bool PhaseDone() const { return host.status_.IsPhaseDone(CAlignStatus::kTx, 1); }

  FakeRunHost host;
  BiasView view;
};

TEST_F(TxBiasRunTest, TheBandsTtAndTzWriteAFixedBiasTwoAndEndThePage) {
  for (const auto& [portable, bias] : {std::pair{true, 230}, std::pair{false, 236}}) {
    SCOPED_TRACE(bias);
    // A fresh host in each round hides the fixture's. With a shared one, the second round would
    // find the first round's write in the request list and the phase already done.
    FakeRunHost host;
    OpenSession(host);
    host.portable = portable;
    host.band = "TZ";
    BiasView view;
    CTxBiasRun run(host, view, Setting::Bias2);
    EXPECT_TRUE(run.IsFixed());
    EXPECT_EQ(view.bias, bias);
    EXPECT_EQ(CTxBiasRun::Caption(host, Setting::Bias2),
              portable ? "Tx Alignment - Phase 1 of 4" : "Tx Alignment - Phase 1 of 5");
    EXPECT_EQ(CTxBiasRun::Lines(host, Setting::Bias2).back(), "Press OK to continue.");
    run.OnOk();
    Settle(host);
    // A shape is the request code and its data length, so "39:1" is request 39 with one byte. A
    // fixed bias needs this single write: no 38 and no 113 follow, because nothing is adjusted.
    EXPECT_EQ(Shapes(host), std::vector<std::string>{"39:1"});
    EXPECT_EQ(host.link.requests[0].data, Bytes{static_cast<std::uint8_t>(bias)});
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 1));
  }
}

// The targets and the spin's limit by radio kind and band.
TEST_F(TxBiasRunTest, TheTargetAndTheSpinsLimitFollowTheRadio) {
  struct Case {
    bool portable;
    const char* band;
    const char* target;
    int maximum;
  };
  const Case cases[] = {{true, "TS", "150mA +/- 15mA", 236},
                        {true, "XB", "300mA +/- 30mA", 255},
                        {false, "TS", "300mA +/- 30mA", 255},
                        {false, "XB", "150mA +/- 30mA", 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.band) + (c.portable ? " portable" : " mobile"));
    SetRadio(c.portable, c.band);
    BiasView view;
    // Only construction is tested here, so one host can serve all four cases.
    const CTxBiasRun run(host, view, Setting::Bias2);
    EXPECT_EQ(run.SpinMaximum(), c.maximum);
    EXPECT_EQ(view.bias, 75);
    EXPECT_EQ(CTxBiasRun::Lines(host, Setting::Bias2)[4],
              std::string("Stop the change when Ic - Ib = ") + c.target);
  }
  // The host is still the mobile XB radio of the last case, which is why the caption below counts
  // five phases.
  BiasView view;
  const CTxBiasRun bias1(host, view, Setting::Bias1);
  EXPECT_EQ(bias1.SpinMaximum(), 120);
  EXPECT_EQ(view.bias, 120);
  EXPECT_EQ(CTxBiasRun::Caption(host, Setting::Bias1), "Tx Alignment - Phase 2 of 5");
}

TEST_F(TxBiasRunTest, BiasTwoIsSteppedHeldAt120CancelledThenAccepted) {
  SetRadio(true, "TS");
  CTxBiasRun run(host, view, Setting::Bias2);
  run.OnOk();
  // Checked before Settle: the wizard buttons go as soon as OK is pressed, not when the first
  // reply arrives.
  EXPECT_FALSE(view.wizardButtons);
  Settle(host);
  ASSERT_TRUE(view.adjusting);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"39:1", "38:1", "113:2"}));
  EXPECT_EQ(host.link.requests[0].data, Bytes{75});
  EXPECT_EQ(host.link.requests[1].data, Bytes{120});
  EXPECT_EQ(host.link.requests[2].data, (Bytes{0, 64}));
  // The starting writes alone do not complete the phase; it is marked done after Accept.
  EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kTx, 1));

  run.OnBiasStepped(76);
  Settle(host);
  // The spin of a portable TS radio goes up to 236, so 200 is a value it can deliver. The limit of
  // 120 is therefore kept by the run itself, and both the view and the radio end up with 120.
  run.OnBiasStepped(200);  // a value above 120 is held at 120
  Settle(host);
  EXPECT_EQ(view.bias, 120);
  EXPECT_EQ(host.radio.Received(39), Bytes{120});

  run.OnCancel();
  Settle(host);
  EXPECT_EQ(host.link.requests.back().code, 113);
  // Cancel sends 113 again with 0, 0 in place of the 0, 64 that began the adjustment. The bias
  // shown stays at 120 and does not return to 75.
  EXPECT_EQ(host.link.requests.back().data, (Bytes{0, 0}));
  EXPECT_EQ(view.bias, 120);
  EXPECT_FALSE(view.adjusting);
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_FALSE(run.IsRunning());

  // The same run object can be started again after Cancel. The single entry in view.ended further
  // down also shows that Cancel did not end the page.
  run.OnOk();
  Settle(host);
  ASSERT_TRUE(view.adjusting);
  run.OnAccept();
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_TRUE(PhaseDone());
  EXPECT_TRUE(host.messages.empty());
}

// A step made while a write is outstanding is dropped and the spin shows the value the radio
// has; Accept made then waits for the write's reply.
TEST_F(TxBiasRunTest, AStepDuringAWriteIsDroppedAndAcceptWaitsForItsReply) {
  SetRadio(false, "TS");
  CTxBiasRun run(host, view, Setting::Bias1);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"38:1", "113:2"}));
  run.OnBiasStepped(119);
  // No Settle between the two steps, so the write of 119 is still outstanding when 118 arrives.
  // The request list below has one 38 after the start, carrying 119.
  run.OnBiasStepped(118);
  EXPECT_EQ(view.bias, 119);
  run.OnAccept();
  EXPECT_TRUE(view.ended.empty());
  Settle(host);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"38:1", "113:2", "38:1"}));
  EXPECT_EQ(host.link.requests.back().data, Bytes{119});
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(TxBiasRunTest, ARefusedBiasWriteEndsTheRunWithTheUnrecognisedFailure) {
  SetRadio(true, "TS");
  // Request 0 is the first bias write, so the run fails before the adjustment has begun.
  host.link.FailAt(0, Fault::Refused);
  CTxBiasRun run(host, view, Setting::Bias2);
  run.OnOk();
  Settle(host);
  EXPECT_TRUE(host.Shown("Unspecified Comms Failure (unrecognised failure code)."));
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_FALSE(view.adjusting);
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(TxBiasRunTest, WithoutALinkOkSaysSoAndSendsNothing) {
  // The link drops after the fixture has opened the session: OK looks at the link's present state,
  // and an open session is not enough.
  host.link.SetState(radio::LINK_DOWN);
  CTxBiasRun run(host, view, Setting::Bias2);
  run.OnOk();
  Settle(host);
  EXPECT_TRUE(host.Shown("Programmer unable to communicate with radio."));
  EXPECT_TRUE(host.link.requests.empty());
  EXPECT_TRUE(view.wizardButtons);
}

TEST(TxBiasFaultTest, AFaultAtAnyRequestEndsTheRunWithTheButtonsBack) {
  // OK, one step and Accept: 39, 38, 113 and the step's 39.
  ForEachFault(4, OpenSession, [](FakeRunHost& host, std::size_t, Fault fault) {
    BiasView view;
    CTxBiasRun run(host, view, Setting::Bias2);
    run.OnOk();
    Settle(host);
    // A fault in one of the three starting requests leaves adjusting false, and the user then has
    // no step or Accept to make. Only a fault at the fourth request is met by the step.
    if (view.adjusting) run.OnBiasStepped(80);
    Settle(host);
    if (view.adjusting) run.OnAccept();
    AfterFault(host, fault);
    ExpectEndedByFault(host, run, view, CAlignStatus::kTx, 1);
    EXPECT_FALSE(view.adjusting);
  });
}

}  // namespace
}  // namespace align_run
