// The Tx power level run in virtual time: every combination of calibration frequency and power
// level down to the radio's lowest, the drive level stepped with I and Q together, the matrix
// written and stored, Cancel with and without storing, the transmitter switched off however
// the run ends, and every fault at every kind of request.

#include <gtest/gtest.h>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxPhaseCaption.h"
#include "alignment/TxPowerLevelRun.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

constexpr int kQGain = 5;
constexpr int kIGain = 6;

class TxPowerLevelRunTest : public ::testing::Test {
 protected:
  TxPowerLevelRunTest() {
    OpenSession(host);
    host.portable = false;
    // Character 10 of the hardware code: the lowest level is 3, five levels per frequency.
    host.hardwareCode =
        "BK1TS00003"
        "00000";
  }
  std::uint8_t* Record(int column, int row) {
    return static_cast<std::uint8_t*>((*host.store)[CParamIndex(920, column, row)]);
  }
  void SetCell(int column, int row, int q, int i) {
    CAlignParamStore::Set920Coef(kQGain, Record(column, row), q);
    CAlignParamStore::Set920Coef(kIGain, Record(column, row), i);
  }
  // Enable Tx, `steps` steps up and Accept Level.
  void AcceptCombination(CTxPowerLevelRun& run, int steps = 0) {
    ASSERT_TRUE(view.Acts(TxPowerLevelView::kEnableTx));
    run.OnEnableTx();
    Settle(host);
    ASSERT_TRUE(view.Acts(TxPowerLevelView::kSpin));
    for (int k = 0; k < steps; ++k) {
      run.OnDriveStepped(view.i + 1);
      Settle(host);
    }
    run.OnAcceptLevel();
    Settle(host);
  }

  FakeRunHost host;
  PowerView view;
};

TEST_F(TxPowerLevelRunTest, EveryCombinationAcceptedWritesAndStoresAll49Cells) {
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column) SetCell(column, row, 30, 20);
  CTxPowerLevelRun run(host, view);
  EXPECT_EQ(run.LowestLevel(), 3);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"112:1", "36:1", "16:1"}));
  for (int frequency = 1; frequency <= 7; ++frequency)
    for (int power = 7; power >= 3; --power) {
      SCOPED_TRACE(frequency * 10 + power);
      EXPECT_EQ(host.radio.SelectedTxFrequency(), frequency);
      EXPECT_EQ(host.link.requests.back().data, Bytes{static_cast<std::uint8_t>(power)});
      EXPECT_EQ(view.last, frequency == 7 && power == 3);
      // Frequency 7, power 3: the last combination, stepped twice.
      AcceptCombination(run, frequency == 7 && power == 3 ? 2 : 0);
      EXPECT_FALSE(host.radio.IsTransmitterOn());
    }
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Shapes(host, host.link.requests.size() - 3),
            (std::vector<std::string>{"108:0", "17:98", "112:1"}));
  // Cell (row 4, column 6) is frequency 7 at power 3: I 22 and Q 32 in the radio and the store.
  const Bytes written = host.radio.Received(17);
  ASSERT_EQ(written.size(), 98u);
  EXPECT_EQ(written[2 * (7 * 4 + 6)], 32);
  EXPECT_EQ(written[2 * (7 * 4 + 6) + 1], 22);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(6, 4)), 32);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(6, 4)), 22);
  EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 3));
}

TEST_F(TxPowerLevelRunTest, TheDriveLevelStepsIAndQTogetherWithinTheirLimits) {
  SetCell(0, 0, 30, 20);
  SetCell(0, 1, 10, 200);
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(view.power, 15);
  EXPECT_EQ(view.frequency, "380.00000");  // 365 MHz + 2400 x 6.25 kHz, 900.1 by default
  EXPECT_EQ(view.low, 0);
  EXPECT_EQ(view.high, 117);
  EXPECT_EQ(view.spin, 20);
  EXPECT_FALSE(view.Acts(TxPowerLevelView::kSpin));
  run.OnDriveStepped(21);  // the spin does not act before Enable Tx
  EXPECT_EQ(host.link.requests.size(), 3u);
  run.OnEnableTx();
  Settle(host);
  run.OnDriveStepped(21);
  EXPECT_EQ(view.i, 21);
  EXPECT_EQ(view.q, 31);
  Settle(host);
  EXPECT_EQ(host.link.requests.back().code, 15);
  EXPECT_EQ(host.link.requests.back().data, (Bytes{31, 21}));
  // A stored I above 127 is shown as 127, and the range keeps Q within its limit too.
  run.OnAcceptLevel();
  Settle(host);
  EXPECT_EQ(view.i, 127);
  EXPECT_EQ(view.q, 10);
  EXPECT_EQ(view.low, 117);
  EXPECT_EQ(view.high, 127);
}

TEST_F(TxPowerLevelRunTest, PowerLevelThreeReads34OnAPortableRadio) {
  host.portable = true;
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  for (const int shown : {15, 20, 25, 30}) {
    EXPECT_EQ(view.power, shown);
    AcceptCombination(run);
  }
  EXPECT_EQ(view.power, 34);
}

TEST_F(TxPowerLevelRunTest, AnUnlockedSynthesiserEndsThePageWithTheTransmitterOff) {
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  host.radio.FailLockTests(1);
  run.OnEnableTx();
  Settle(host);
  EXPECT_TRUE(host.Shown("The Tx synthesizer lock status was found to be unlocked"));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  EXPECT_EQ(host.link.requests.back().code, 108);
  EXPECT_FALSE(host.radio.IsTransmitterOn());
}

TEST_F(TxPowerLevelRunTest, ARefusedLockTestNamesTheFrequencyAndEndsTheRun) {
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  host.link.ReplyAt(host.link.requests.size(), sim::SimReply::Error(1, {0}));
  run.OnEnableTx();
  Settle(host);
  EXPECT_TRUE(host.Shown("The Radio would not lock on Tx test frequency " +
                         host.store->FormatTxTestFreq(1) + "MHz."));
  EXPECT_TRUE(view.ended.empty());
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_FALSE(host.radio.IsTransmitterOn());
}

TEST_F(TxPowerLevelRunTest, CancelAnsweredNoLeavesTheMatrixAndReadiesThePage) {
  host.answers = {false};
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  AcceptCombination(run, 1);
  run.OnEnableTx();
  Settle(host);
  run.OnCancel();
  Settle(host);
  EXPECT_TRUE(host.Shown("Do you wish to store them now ?"));
  EXPECT_TRUE(host.Shown("Tx Alignment - Phase 3 was unsuccessful."));
  EXPECT_EQ(Shapes(host, host.link.requests.size() - 2),
            (std::vector<std::string>{"108:0", "112:1"}));
  EXPECT_EQ(host.link.requests.back().data, Bytes{0});
  EXPECT_TRUE(host.radio.Received(17).empty());
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(0, 0)), 0);
  EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kTx, 3));
  EXPECT_TRUE(view.ended.empty());
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_EQ(view.controls, 0u);
  EXPECT_EQ(view.power, -1);
  EXPECT_FALSE(host.radio.IsTransmitterOn());
  // OK starts again from the first combination.
  run.OnOk();
  Settle(host);
  EXPECT_EQ(host.radio.SelectedTxFrequency(), 1);
  EXPECT_EQ(view.power, 15);
}

TEST_F(TxPowerLevelRunTest, CancelAnsweredYesWritesAndStoresTheLevelsAccepted) {
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  AcceptCombination(run, 1);
  run.OnCancel();
  Settle(host);
  EXPECT_EQ(Shapes(host, host.link.requests.size() - 2),
            (std::vector<std::string>{"17:98", "112:1"}));
  EXPECT_EQ(host.radio.Received(17)[1], 1);  // I of frequency 1 at power 7, one step up
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(0, 0)), 1);
  EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 3));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

// The second band of a dual-band radio: its band selected first, 921 read and written.
TEST_F(TxPowerLevelRunTest, TheBandOneRepeatSelectsTheBandAndKeepsItsLevelsIn921) {
  host.band = "XB";
  host.bandIndex = 1;
  EXPECT_EQ(TxPhaseCaption(host, 3, 4, " (Repeated for band 1)"),
            "Tx Alignment - Phase 4 of 5 (Repeated for band 1)");
  auto* band1 = static_cast<std::uint8_t*>((*host.store)[CParamIndex(921, 0, 0)]);
  CAlignParamStore::Set921Coef(kIGain, band1, 40);
  CTxPowerLevelRun run(host, view);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(Shapes(host).front(), "40:1");
  EXPECT_EQ(host.link.requests.front().data, Bytes{1});
  EXPECT_EQ(view.i, 40);
  AcceptCombination(run, 1);
  run.OnCancel();
  Settle(host);
  EXPECT_EQ(CAlignParamStore::Get921Coef(kIGain, band1), 41);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(0, 0)), 0);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

TEST(TxPowerLevelFaultTest, AFaultAtAnyKindOfRequestEndsTheRunWithTheTransmitterOff) {
  ForEachFault(10, OpenSession, [](FakeRunHost& host, std::size_t, Fault fault) {
    PowerView view;
    CTxPowerLevelRun run(host, view);
    AcceptOneLevelAndCancel(host, run, view);
    AfterFault(host, fault);
    ExpectEndedByFault(host, run, view, CAlignStatus::kTx, 3);
    EXPECT_EQ(view.controls, 0u);
  });
}

}  // namespace
}  // namespace align_run
