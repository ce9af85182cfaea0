// Tx alignment phases 1 and 2 in virtual time: the coefficient matrix the radio's phase 1
// answers with and where it is stored, the band-1 repeat of a dual-band radio, the radio's
// phase errors in words, the transmitter that phase 2 keys switched off however it ends, and
// every fault at every request.

#include <gtest/gtest.h>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxP1Run.h"
#include "alignment/TxP2Run.h"
#include "alignment/TxPhaseCaption.h"
#include "tests/alignment/PhaseRunRig.h"

namespace align_run {
namespace {

// Coefficient numbers within a record of parameter 920 or 921. In the radio's matrix each cell's
// first byte goes to number 5 and its second to number 6.
constexpr int kQGain = 5;
constexpr int kIGain = 6;

// The tests set the fake radio's answers first, press OK on a run, let Settle deliver the replies,
// and then read the store, the status and the view. The status numbers do not follow the wizard's
// captions: CTxP1Run completes Tx phase 2 and CTxP2Run phase 4, on a portable as well, although
// the portable's captions count one fewer.
class TxPhaseRunTest : public ::testing::Test {
 protected:
  TxPhaseRunTest() { OpenSession(host); }
  // The pointer leads into the store's own record, so a coefficient set through it is what the run
  // finds. The column comes before the row: column 0 of row 1 is matrix cell 7, not cell 1.
  std::uint8_t* Record(int parameter, int column, int row) {
    return static_cast<std::uint8_t*>((*host.store)[CParamIndex(parameter, column, row)]);
  }
  bool PhaseDone(int phase) const { return host.status_.IsPhaseDone(CAlignStatus::kTx, phase); }

  FakeRunHost host;
  FakePhaseView view;
};

// The radio's matrix: cell k has Q gain k and I gain 100 + k. The records' other coefficients
// are kept.
TEST_F(TxPhaseRunTest, PhaseOneStoresAll49CellsOfAFullReplyAndNothingOfAShortOne) {
  for (const std::size_t length : {std::size_t{97}, std::size_t{98}}) {
    SCOPED_TRACE(length);
    FakeRunHost host;
    OpenSession(host);
    Bytes matrix;
    for (int cell = 0; cell < 49; ++cell)
      matrix.insert(matrix.end(),
                    {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(100 + cell)});
    matrix.resize(length);
    host.radio.SetTxMatrix(matrix);
    auto record = [&](int column, int row) {
      return static_cast<std::uint8_t*>((*host.store)[CParamIndex(920, column, row)]);
    };
    CAlignParamStore::Set920Coef(0, record(6, 6), 55);
    CAlignParamStore::Set920Coef(kIGain, record(6, 6), 9);
    FakePhaseView view;
    CTxP1Run run(host, view);
    // This holds as soon as the run is built, before any request. On the mobile radio of the band
    // 1 test the same phase is still open at this point.
    EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 1)) << "a portable has no bias 1";
    run.OnOk();
    Settle(host);
    EXPECT_EQ(Shapes(host), (std::vector<std::string>{"157:2", "13:0"}));
    EXPECT_EQ(host.link.requests[0].data, (Bytes{0x03, 0x85}));
    if (length < 98) {
      EXPECT_TRUE(host.Shown("Data was not received from the radio"));
      EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, record(6, 6)), 9);
      EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, record(0, 0)), 0);
      EXPECT_FALSE(host.status_.IsPhaseDone(CAlignStatus::kTx, 2));
      // A short reply leaves the page open with its buttons back, so the user can press OK again.
      EXPECT_TRUE(view.ended.empty());
      EXPECT_TRUE(view.wizardButtons);
      continue;
    }
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, record(column, row)), 7 * row + column);
        EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, record(column, row)),
                  100 + 7 * row + column);
      }
    EXPECT_EQ(CAlignParamStore::Get920Coef(0, record(6, 6)), 55);
    EXPECT_TRUE(host.status_.IsPhaseDone(CAlignStatus::kTx, 2));
  }
}

TEST_F(TxPhaseRunTest, TheBandOneRepeatSelectsTheBandAndStoresIn921) {
  // All cells are alike because only the parameter they are stored in matters here: 921 receives
  // the 7 and 920 keeps its 0.
  host.radio.SetTxMatrix(Bytes(98, 7));
  host.portable = false;
  host.band = "XB";
  host.bandIndex = 1;
  // A mobile radio takes the second of the two phase numbers. The repeat text appears for band
  // index 1; the phase 2 test below, which leaves the index alone, gets none.
  EXPECT_EQ(TxPhaseCaption(host, 2, 3), "Tx Alignment - Phase 3 of 5 (Rpt for band 1)");
  CTxP1Run run(host, view);
  EXPECT_FALSE(PhaseDone(1));
  run.OnOk();
  Settle(host);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"40:1", "157:2", "13:0"}));
  EXPECT_EQ(host.link.requests[0].data, Bytes{1});
  EXPECT_EQ(CAlignParamStore::Get921Coef(kQGain, Record(921, 6, 6)), 7);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(920, 6, 6)), 0);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

// The radio's failure reply names the combination and the error; the phase's number is the
// wizard's, one fewer on a portable radio.
TEST_F(TxPhaseRunTest, APhaseErrorIsReportedInWords) {
  struct Case {
    bool phaseTwo;
    bool portable;
    // The two bytes hold four half-bytes: frequency number, power number, error code and its
    // details. 0x35 0x80 gives 3, 5, 8 and 0; code 8 has no text of its own, so the numbers are
    // listed instead. 0x35 0x62 gives code 6 with detail 2, and each adds a sentence.
    Bytes detail;
    const char* text;
  };
  const Case cases[] = {
      {false,
       true,
       {0x35, 0x62},
       "Error in reply to Tx Alignment Phase 1:\n\nFailed to iterate towards optimum modulation "
       "accuracy.\nFailed to iterate towards optimum Quad tweak setting."},
      {false,
       false,
       {0x35, 0x80},
       "Error in reply to Tx Alignment Phase 2:\n\nUnknown Error.\nFrequency No = 3\nPower Number "
       "= 5\nError Code = 8\nError Code Details = 0"},
      {true,
       true,
       {0x21, 0x30},
       "Error in reply to Tx Alignment Phase 3:\n\nTransmitter unstable whilst measuring positive "
       "loop phase error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeRunHost host;
    OpenSession(host);
    host.portable = c.portable;
    // Phase 1 sends 157 before its own request 13, so the error has to answer request 1. Phase 2
    // opens with its own request on this single-band radio, so there it answers request 0.
    host.link.ReplyAt(c.phaseTwo ? 0 : 1, sim::SimReply::Error(1, c.detail));
    FakePhaseView view;
    std::unique_ptr<CAlignRun> run;
    if (c.phaseTwo) {
      auto phase2 = std::make_unique<CTxP2Run>(host, view);
      phase2->OnOk();
      // Moving the pointer leaves the run object where it is, so the replies still to come reach
      // the run that was started.
      run = std::move(phase2);
    } else {
      auto phase1 = std::make_unique<CTxP1Run>(host, view);
      phase1->OnOk();
      run = std::move(phase1);
    }
    Settle(host);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text, c.text);
    EXPECT_TRUE(view.wizardButtons);
    EXPECT_FALSE(run->IsRunning());
    // Phase 2 keys the transmitter with its request: it is switched off after the error.
    EXPECT_EQ(host.link.requests.back().code, c.phaseTwo ? 108 : 13);
    EXPECT_FALSE(host.radio.IsTransmitterOn());
  }
}

TEST_F(TxPhaseRunTest, PhaseTwoSelectsTheBandRunsAndSwitchesTheTransmitterOff) {
  host.portable = false;
  host.band = "XB";
  EXPECT_EQ(TxPhaseCaption(host, 4, 5), "Tx Alignment - Phase 5 of 5");
  CTxP2Run run(host, view);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"40:1", "14:0", "108:0"}));
  // On a dual-band radio the band is selected for index 0 too, not only for the repeat.
  EXPECT_EQ(host.link.requests[0].data, Bytes{0});
  EXPECT_TRUE(PhaseDone(4));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_FALSE(host.radio.IsTransmitterOn());
}

TEST(TxPhaseFaultTest, AFaultAtAnyRequestEndsTheRunWithTheTransmitterOff) {
  struct Case {
    bool phaseTwo;
    std::size_t requests;
  };
  // Both runs send three requests on a dual-band radio: 40, 157 and 13 for phase 1, and 40, 14 and
  // 108 for phase 2.
  for (const Case c : {Case{false, 3}, Case{true, 3}})
    for (std::size_t index = 0; index < c.requests; ++index)
      for (const Fault fault : kFaults) {
        SCOPED_TRACE(std::string(c.phaseTwo ? "phase 2 " : "phase 1 ") + std::to_string(index) +
                     " " + FaultName(fault));
        FakeRunHost host;
        OpenSession(host);
        // Band XB adds the leading request 40. Without it phase 1 would send two requests and a
        // fault armed at index 2 would never be met.
        host.band = "XB";
        // A full matrix, so that the armed fault and not a short reply is what ends phase 1.
        host.radio.SetTxMatrix(Bytes(98, 1));
        Arm(host, index, fault);
        FakePhaseView view;
        std::unique_ptr<CAlignPhaseRun> run;
        if (c.phaseTwo)
          run = std::make_unique<CTxP2Run>(host, view);
        else
          run = std::make_unique<CTxP1Run>(host, view);
        run->OnOk();
        AfterFault(host, fault);
        ExpectEndedByFault(host, *run, view, CAlignStatus::kTx, c.phaseTwo ? 4 : 2);
      }
}

}  // namespace
}  // namespace align_run
