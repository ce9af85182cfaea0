// The frequency alignment run in virtual time: the carrier to adjust to, the TCXO steps written
// one at a time and stored only on Accept with the value the radio was last sent, the lock
// tests with their one retry, the test transmitter and receiver switched off however the run
// ends, and every fault at every request.

#include <gtest/gtest.h>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/FreqP1Run.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

constexpr std::uint8_t kWriteTcxo = 9;

struct FreqView final : FakePhaseView, FreqP1View {
  void ShowTcxo(int value) override { tcxo = value; }
  void EnableAdjustment(bool enable) override { adjusting = enable; }
  int tcxo = -1;
  bool adjusting = true;
};

// The requests after Accept when every lock test passes: the transmitter off, TxF0 and TxF8
// tested, the test mode left, the transmitter off, RxF0 and RxF4 tested.
const std::vector<std::string> kLockTests = {"108:0", "36:1",  "107:0", "108:0", "36:1",
                                             "107:0", "112:1", "108:0", "37:1",  "109:0",
                                             "110:0", "37:1",  "109:0", "110:0"};

class FreqP1RunTest : public ::testing::Test {
 protected:
  FreqP1RunTest() {
    OpenSession(host);
    Tcxo() = 100;
  }
  std::uint8_t& Tcxo() { return *static_cast<std::uint8_t*>((*host.store)[CParamIndex(910)]); }
  // OK and the run up to the TCXO adjustment, the transmitter on TxF4.
  void StartAdjusting(CFreqP1Run& run) {
    run.OnOk();
    EXPECT_FALSE(view.wizardButtons);
    Settle(host);
    ASSERT_TRUE(view.adjusting);
    EXPECT_EQ(Shapes(host), (std::vector<std::string>{"112:1", "36:1", "16:1", "107:0"}));
    EXPECT_EQ(host.radio.SelectedTxFrequency(), 4);
    EXPECT_EQ(view.tcxo, 100);
    EXPECT_TRUE(host.radio.IsTransmitterOn());
  }
  std::vector<Bytes> TcxoWrites() const {
    std::vector<Bytes> writes;
    for (const SentRequest& request : host.link.requests)
      if (request.code == kWriteTcxo) writes.push_back(request.data);
    return writes;
  }

  FakeRunHost host;
  FreqView view;
};

TEST_F(FreqP1RunTest, TheCarrierIsTheChannelOfTxF4AboveTheBandBase) {
  *static_cast<std::uint16_t*>((*host.store)[CParamIndex(900, 4)]) = 0;
  const CFreqP1Run run(host, view);
  EXPECT_EQ(run.CarrierText(), "365.00225");
  EXPECT_FALSE(view.adjusting);
}

TEST_F(FreqP1RunTest, ABandWithoutABaseFrequencyCannotBeAligned) {
  host.store->SetText(CParamIndex(901, 2), "QQ");
  try {
    const CFreqP1Run run(host, view);
    FAIL() << "no text thrown";
  } catch (const std::string& text) {
    EXPECT_EQ(text,
              "CFreqP1Dialog::OnInitDialog: \nAn invalid value was found in parameter [0901.2]");
  }
  EXPECT_EQ(host.client, nullptr);
}

// Steps made while a write is outstanding go out with its reply, the latest value only; nothing
// is stored before Accept.
TEST_F(FreqP1RunTest, StepsAreWrittenOneAtATimeAndAcceptStoresAndRunsTheLockTests) {
  CFreqP1Run run(host, view);
  StartAdjusting(run);
  run.OnTcxoStepped(101);
  host.posted.front()();  // the write of 101 goes out
  host.posted.pop_front();
  for (int value = 102; value <= 105; ++value) run.OnTcxoStepped(value);
  Settle(host);
  EXPECT_EQ(TcxoWrites(), (std::vector<Bytes>{{101}, {105}}));
  EXPECT_EQ(Tcxo(), 100);

  const std::size_t before = host.link.requests.size();
  run.OnAccept();
  EXPECT_FALSE(view.adjusting);
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Tcxo(), 105);
  EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kFrequency, 1));
  EXPECT_EQ(Shapes(host, before), kLockTests);
  EXPECT_FALSE(host.radio.IsTransmitterOn() || host.radio.IsRxTestOn());
}

// Accept made while a write is outstanding waits for it, and for the step held back behind it:
// 910 keeps the value the radio was last sent.
TEST_F(FreqP1RunTest, AcceptDuringAWriteStoresTheValueTheRadioWasLastSent) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "a step held back" : "no step held back");
    FakeRunHost host;
    OpenSession(host);
    *static_cast<std::uint8_t*>((*host.store)[CParamIndex(910)]) = 100;
    FreqView view;
    CFreqP1Run run(host, view);
    run.OnOk();
    Settle(host);
    run.OnTcxoStepped(101);
    // The write of 101 goes out; its reply has not come back.
    host.posted.front()();
    host.posted.pop_front();
    ASSERT_EQ(host.link.requests.back().data, Bytes{101});
    if (held) run.OnTcxoStepped(102);
    run.OnAccept();
    Settle(host);
    const std::uint8_t last = held ? 102 : 101;
    EXPECT_EQ(host.radio.Received(kWriteTcxo), Bytes{last});
    EXPECT_EQ(*static_cast<std::uint8_t*>((*host.store)[CParamIndex(910)]), last);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(FreqP1RunTest, AStepBeforeTheAdjustmentOrAfterAcceptSendsNothing) {
  CFreqP1Run run(host, view);
  run.OnTcxoStepped(101);
  run.OnOk();
  Settle(host);
  run.OnAccept();
  run.OnTcxoStepped(120);
  Settle(host);
  EXPECT_TRUE(TcxoWrites().empty());
  EXPECT_EQ(Tcxo(), 100);
}

// Each lock test after the adjustment is repeated once after a first failure; a second failure
// ends the run with the test transmitter or receiver switched off.
TEST_F(FreqP1RunTest, ALockTestIsRepeatedOnceAndASecondFailureEndsTheRun) {
  struct Case {
    const char* test;
    int passesBefore;  // lock tests passed after the adjustment before the failing one
    std::vector<std::string> requests;  // from the failing test's first 107 or 109
    const char* text;
  };
  const Case cases[] = {
      {"TxF0", 0, {"107:0", "108:0", "36:1", "107:0", "108:0"}, "Tx test frequency"},
      {"TxF8", 1, {"107:0", "108:0", "36:1", "107:0", "108:0"}, "Tx test frequency"},
      {"RxF4", 3, {"109:0", "110:0", "37:1", "109:0", "110:0"}, "Rx test frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    FakeRunHost host;
    OpenSession(host);
    FreqView view;
    CFreqP1Run run(host, view);
    run.OnOk();
    Settle(host);
    run.OnAccept();
    // The failing test's request is the lock test after `passesBefore` passed ones.
    const std::size_t lockTests[] = {6, 9, 13, 16};
    const std::size_t failing = lockTests[c.passesBefore];
    host.link.ReplyAt(failing, sim::SimReply::Ok({0}));
    host.link.ReplyAt(failing + 3, sim::SimReply::Ok({0}));
    Settle(host);
    EXPECT_EQ(Shapes(host, failing), c.requests);
    EXPECT_TRUE(host.Shown(std::string("The Radio would not lock on ") + c.text));
    EXPECT_TRUE(view.ended.empty());
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kFrequency, 1));
    EXPECT_FALSE(host.radio.IsTransmitterOn() || host.radio.IsRxTestOn());
  }
}

TEST_F(FreqP1RunTest, AFirstLockFailureRetriedWithSuccessGoesOn) {
  CFreqP1Run run(host, view);
  StartAdjusting(run);
  run.OnAccept();
  host.link.ReplyAt(6, sim::SimReply::Ok({0}));  // TxF0
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Shapes(host, 4).size(), kLockTests.size() + 3);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(FreqP1RunTest, AnUnlockedTxF4EndsTheRunBeforeTheAdjustment) {
  host.radio.FailLockTests(1);
  CFreqP1Run run(host, view);
  run.OnOk();
  Settle(host);
  EXPECT_TRUE(host.Shown("would not lock on Tx test frequency " + host.store->FormatTxTestFreq(4) +
                         "MHz."));
  EXPECT_FALSE(view.adjusting);
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_EQ(host.link.requests.back().code, 108);
  EXPECT_FALSE(host.radio.IsTransmitterOn());
}

// A refused lock test: detail 0 is a failure to lock, retried like one; detail 1 ends the run.
TEST_F(FreqP1RunTest, ARefusedLockTestIsReadByItsDetail) {
  CFreqP1Run run(host, view);
  StartAdjusting(run);
  run.OnAccept();
  host.link.ReplyAt(6, sim::SimReply::Error(1, {0}));   // TxF0: retried
  host.link.ReplyAt(16, sim::SimReply::Error(1, {1}));  // RxF0: ends the run
  Settle(host);
  EXPECT_TRUE(
      host.Shown("Error returned from radio.\nSynthesiser Lock Test. The Radio locked on "
                 "Rx test frequency " +
                 host.store->FormatRxTestFreq(0) + "MHz.\nThis process will be aborted"));
  EXPECT_EQ(host.link.requests.back().code, 110);
  EXPECT_FALSE(host.radio.IsTransmitterOn() || host.radio.IsRxTestOn());
  EXPECT_TRUE(view.wizardButtons);
}

// The TCXO write gets no answer: once the link gives up, the run ends, the transmitter goes off
// and the page can be closed.
TEST_F(FreqP1RunTest, ASilentRadioLeavesThePageClosableWithTheTransmitterOff) {
  host.link.FailAt(4, Fault::Silent);
  CFreqP1Run run(host, view);
  StartAdjusting(run);
  run.OnTcxoStepped(101);
  Settle(host);
  EXPECT_FALSE(view.wizardButtons);
  host.link.TimeOut();
  Settle(host);
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_FALSE(view.adjusting);
  EXPECT_EQ(host.link.requests.back().code, 108);
  EXPECT_FALSE(host.radio.IsTransmitterOn());
  EXPECT_EQ(Tcxo(), 100);
  run.Close(alignEndCancel);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
}

TEST(FreqP1FaultTest, AFaultAtAnyRequestEndsTheRunWithTheTestsOff) {
  // OK, one step and Accept: 4 requests to the adjustment, the step's 9, then the lock tests.
  const std::size_t requests = 5 + kLockTests.size();
  for (std::size_t index = 0; index < requests; ++index)
    for (const Fault fault : kFaults) {
      SCOPED_TRACE(std::to_string(index) + " " + FaultName(fault));
      FakeRunHost host;
      OpenSession(host);
      Arm(host, index, fault);
      FreqView view;
      CFreqP1Run run(host, view);
      run.OnOk();
      Settle(host);
      if (view.adjusting) run.OnTcxoStepped(101);
      Settle(host);
      if (view.adjusting) run.OnAccept();
      AfterFault(host, fault);
      // A lock test refused as not locked is a first failure: it is tested again and passes.
      const bool retried =
          fault == Fault::Refused && (index == 7 || index == 10 || index == 14 || index == 17);
      if (retried) {
        EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
        continue;
      }
      ExpectEndedByFault(host, run, view, CAlignStatus::kFrequency, 1);
      EXPECT_FALSE(view.adjusting);
    }
}

}  // namespace
}  // namespace align_run
