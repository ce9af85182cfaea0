// The transmitter wizard's pages against the simulated alignment radio: the bias pages, phase 1
// with its coefficient matrix, the power levels and phase 2.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "AlignPageFixture.h"
#include "alignment/TxMatrix.h"
#include "alignment/qt/TxBiasPage.h"
#include "alignment/qt/TxP1Dialog.h"
#include "alignment/qt/TxP2Dialog.h"
#include "alignment/qt/TxPowerLevelDialog.h"
#include "app/QmvDoc.h"

namespace align_frame {
namespace {

using namespace std::chrono_literals;
using Bytes = sim::Bytes;

constexpr int kQGain = 5;
constexpr int kIGain = 6;

class TxWizardTest : public AlignPageTest {
 protected:
  std::uint8_t* Record(int parameter, int column, int row) {
    return static_cast<std::uint8_t*>(Store()[CParamIndex(parameter, column, row)]);
  }
  static Bytes Words(std::initializer_list<int> words) {
    Bytes bytes;
    for (int word : words) {
      bytes.push_back(static_cast<std::uint8_t>(word >> 8));
      bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return bytes;
  }
};

// Bias.

TEST_F(TxWizardTest, BiasTwoOfTheBandsTtAndTzIsAFixedValue) {
  for (const auto& [portable, bias] : {std::pair{true, 230}, std::pair{false, 236}}) {
    SCOPED_TRACE(bias);
    SetRadio(portable, "TZ");
    const std::size_t before = Requests().size();
    CTxBiasPage page(*tool, CTxBiasPage::Setting::Bias2);
    EXPECT_EQ(page.windowTitle(), portable ? "Tx Alignment - Phase 1 of 4"
                                           : "Tx Alignment - Phase 1 of 5");
    page.show();
    page.Button(alignEndOk)->click();
    ASSERT_TRUE(Ended(page, IDOK));
    EXPECT_EQ(Shapes(Requests(before)), std::vector<std::string>{"39:1"});
    EXPECT_EQ(alignmentRadio.Requests().back().data, Bytes{static_cast<std::uint8_t>(bias)});
    EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 1));
  }
}

TEST_F(TxWizardTest, BiasTwoIsSteppedThenCancelledOrAccepted) {
  SetRadio(true, "TS");
  CTxBiasPage page(*tool, CTxBiasPage::Setting::Bias2);
  EXPECT_EQ(page.Spin()->maximum(), 236);
  EXPECT_EQ(page.BiasValue()->text(), "75");
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"39:1", "38:1", "113:2"}));
  EXPECT_EQ(Requests().back().data, Words({64}));

  page.Spin()->stepBy(1);
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 4 && LinkIdle(); }));
  EXPECT_EQ(Requests().back().data, Bytes{76});
  // A value above 120 is held at 120.
  page.Spin()->setValue(200);
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 5 && LinkIdle(); }));
  EXPECT_EQ(Requests().back().data, Bytes{120});
  EXPECT_EQ(page.BiasValue()->text(), "120");

  page.CancelButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled(); }));
  EXPECT_EQ(Requests().back().code, 113);
  EXPECT_EQ(Requests().back().data, Words({0}));
  EXPECT_FALSE(page.Spin()->isEnabled());

  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.AcceptButton()->isEnabled(); }));
  page.AcceptButton()->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 1));
}

TEST_F(TxWizardTest, AStepDuringABiasWriteIsDroppedAndAcceptWaitsForTheReply) {
  SetRadio(false, "TS");
  CTxBiasPage page(*tool, CTxBiasPage::Setting::Bias1);
  EXPECT_EQ(page.Spin()->maximum(), 120);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"38:1", "113:2"}));
  page.Spin()->stepBy(-1);  // 119, written
  page.Spin()->stepBy(-1);  // dropped: the write of 119 is outstanding
  EXPECT_EQ(page.BiasValue()->text(), "119");
  page.AcceptButton()->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"38:1", "113:2", "38:1"}));
  EXPECT_EQ(Requests().back().data, Bytes{119});
  EXPECT_FALSE(answered.Shown("unable to communicate"));
}

// Phase 1.

class TxPhase1Test : public TxWizardTest, public ::testing::WithParamInterface<int> {};

// The radio's matrix: cell k has Q gain k and I gain 100 + k. The other coefficients of the
// records are the page's to keep.
TEST_P(TxPhase1Test, AFullReplyStoresAll49CellsAndAShortOneNothing) {
  const int length = GetParam();
  Bytes matrix;
  for (int cell = 0; cell < 49; ++cell) {
    matrix.push_back(static_cast<std::uint8_t>(cell));
    matrix.push_back(static_cast<std::uint8_t>(100 + cell));
  }
  matrix.resize(static_cast<std::size_t>(length));
  alignmentRadio.SetTxMatrix(matrix);
  SetRadio(true, "TS");
  CAlignParamStore::Set920Coef(0, Record(920, 6, 6), 55);
  CAlignParamStore::Set920Coef(kIGain, Record(920, 6, 6), 9);

  CTxP1Dialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 2 of 4");
  page.show();
  page.Button(alignEndOk)->click();
  if (length < 98) {
    ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled(); }));
    EXPECT_TRUE(answered.Shown("Data was not received from the radio"));
    EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(920, 6, 6)), 9);
    EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(920, 0, 0)), 0);
    EXPECT_FALSE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 2));
    EXPECT_TRUE(page.isVisible());
    return;
  }
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"157:2", "13:0"}));
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column) {
      const std::uint8_t* record = Record(920, column, row);
      EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, record), 7 * row + column);
      EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, record), 100 + 7 * row + column);
    }
  EXPECT_EQ(CAlignParamStore::Get920Coef(0, Record(920, 6, 6)), 55);
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 2));
}

INSTANTIATE_TEST_SUITE_P(ReplyLengths, TxPhase1Test, ::testing::Values(97, 98));

TEST_F(TxWizardTest, TheBandOneRepeatSelectsTheBandAndStoresIn921) {
  alignmentRadio.SetTxMatrix(Bytes(98, 7));
  SetRadio(false, "XB");
  frame->AlignmentValues().SetAlignBandIndex(1);
  CTxP1Dialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 3 of 5 (Rpt for band 1)");
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"40:1", "157:2", "13:0"}));
  EXPECT_EQ(Requests().front().data, Bytes{1});
  EXPECT_EQ(CAlignParamStore::Get921Coef(kQGain, Record(921, 6, 6)), 7);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(920, 6, 6)), 0);
}

TEST_F(TxWizardTest, APhaseErrorIsReportedInWords) {
  radio.SetResponder(13, [](const Bytes&) { return sim::SimReply::Error(1, {0x35, 0x62}); });
  SetRadio(true, "TS");
  CTxP1Dialog page(*tool);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled(); }));
  EXPECT_TRUE(answered.Shown(
      "Error in reply to Tx Alignment Phase 1:\n\nFailed to iterate towards optimum modulation "
      "accuracy.\nFailed to iterate towards optimum Quad tweak setting."));
}

// Power levels.

class TxPowerLevelTest : public TxWizardTest {
 protected:
  void SetUp() override {
    TxWizardTest::SetUp();
    SetRadio(false, "TS");
    // Character 10 of the hardware code: the lowest level is 3, five levels per frequency.
    Doc().SetHardwareCode(std::string("BK1TS0000") + "3" + "00000", false);
  }
  // Enable Tx, one step up unless told otherwise, and Accept Level.
  void AcceptCombination(CTxPowerLevelDialog& page, int steps) {
    ASSERT_TRUE(WaitUntil([&] { return page.EnableTxButton()->isEnabled(); }));
    page.EnableTxButton()->click();
    ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
    for (int k = 0; k < steps; ++k) {
      page.Spin()->stepBy(1);
      ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
    }
    page.AcceptButton()->click();
  }
};

TEST_F(TxPowerLevelTest, EveryCombinationAcceptedStoresAndWritesAll49Cells) {
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column) {
      CAlignParamStore::Set920Coef(kQGain, Record(920, column, row), 30);
      CAlignParamStore::Set920Coef(kIGain, Record(920, column, row), 20);
    }
  CTxPowerLevelDialog page(*tool);
  EXPECT_EQ(page.LowestLevel(), 3);
  page.show();
  page.Button(alignEndOk)->click();
  for (int frequency = 1; frequency <= 7; ++frequency)
    for (int power = 7; power >= 3; --power) {
      SCOPED_TRACE(frequency * 10 + power);
      // Frequency 7, power 3: the last combination, stepped twice.
      AcceptCombination(page, frequency == 7 && power == 3 ? 2 : 0);
    }
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_TRUE(TestsOff());
  // Cell (row 4, column 6) is frequency 7 at power 3: I 22 and Q 32 in the radio and the store.
  const Bytes written = alignmentRadio.Received(17);
  ASSERT_EQ(written.size(), 98u);
  EXPECT_EQ(written[2 * (7 * 4 + 6)], 32);
  EXPECT_EQ(written[2 * (7 * 4 + 6) + 1], 22);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(920, 6, 4)), 32);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(920, 6, 4)), 22);
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 3));
}

TEST_F(TxPowerLevelTest, TheDriveLevelStepsIAndQTogether) {
  CAlignParamStore::Set920Coef(kQGain, Record(920, 0, 0), 30);
  CAlignParamStore::Set920Coef(kIGain, Record(920, 0, 0), 20);
  CTxPowerLevelDialog page(*tool);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.EnableTxButton()->isEnabled(); }));
  EXPECT_EQ(page.PowerEdit()->text(), "15");
  EXPECT_EQ(page.Spin()->minimum(), 0);
  EXPECT_EQ(page.Spin()->maximum(), 117);
  page.EnableTxButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  page.Spin()->stepBy(1);
  EXPECT_EQ(page.IEdit()->text(), "21");
  EXPECT_EQ(page.QEdit()->text(), "31");
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_EQ(Requests().back().code, 15);
  EXPECT_EQ(Requests().back().data, (Bytes{31, 21}));
}

TEST_F(TxPowerLevelTest, AnUnlockedSynthesiserEndsThePageWithTheTransmitterOff) {
  CTxPowerLevelDialog page(*tool);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.EnableTxButton()->isEnabled(); }));
  alignmentRadio.FailLockTests(1);
  page.EnableTxButton()->click();
  ASSERT_TRUE(Ended(page, IDCANCEL));
  EXPECT_TRUE(answered.Shown("The Tx synthesizer lock status was found to be unlocked"));
  EXPECT_EQ(Requests().back().code, 108);
  EXPECT_TRUE(TestsOff());
}

TEST_F(TxPowerLevelTest, CancelAnsweredNoLeavesTheMatrixAndRestartsThePage) {
  answered.answers = {{"Do you wish to store them now", IDNO}};
  CTxPowerLevelDialog page(*tool);
  page.show();
  page.Button(alignEndOk)->click();
  AcceptCombination(page, 1);
  ASSERT_TRUE(WaitUntil([&] { return page.CancelButton()->isEnabled(); }));
  page.CancelButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled(); }));
  EXPECT_TRUE(answered.Shown("Tx Alignment - Phase 3 was unsuccessful."));
  EXPECT_EQ(Requests().back().code, 112);
  EXPECT_EQ(Requests().back().data, Bytes{0});
  EXPECT_TRUE(alignmentRadio.Received(17).empty());
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(920, 0, 0)), 0);
  EXPECT_TRUE(TestsOff());
}

// Phase 2.

TEST_F(TxWizardTest, PhaseTwoRunsAndSwitchesTheTransmitterOff) {
  SetRadio(false, "XB");
  CTxP2Dialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 5 of 5");
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"40:1", "14:0", "108:0"}));
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 4));
}

TEST_F(TxWizardTest, APhaseTwoErrorIsReportedAndTheTransmitterSwitchedOff) {
  radio.SetResponder(14, [](const Bytes&) { return sim::SimReply::Error(1, {0x21, 0x30}); });
  SetRadio(true, "TS");
  CTxP2Dialog page(*tool);
  page.show();
  page.Button(alignEndOk)->click();
  // The buttons come back with the abort; the switch-off follows it.
  ASSERT_TRUE(WaitUntil([&] {
    return page.Button(alignEndOk)->isEnabled() && !page.IsTransmitterOn() && LinkIdle();
  }));
  EXPECT_TRUE(answered.Shown("Error in reply to Tx Alignment Phase 3:\n\nTransmitter unstable "
                             "whilst measuring positive loop phase error."));
  // The radio's own answer to 14 stands in for the alignment radio's: its log holds the rest.
  EXPECT_EQ(Shapes(Requests()), std::vector<std::string>{"108:0"});
  EXPECT_EQ(radio.Requests().back().code, 108);
  EXPECT_FALSE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 4));
}

}  // namespace
}  // namespace align_frame
