// The transmitter wizard's pages end to end against the simulated alignment radio: each page's
// controls drive its run over the link (the bias spin, phase 1, the power level's buttons and
// drive level), and phase 2's error ends with the transmitter switched off. What the runs do in
// every case is tested in virtual time (tests/alignment).

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "AlignPageFixture.h"
#include "alignment/qt/TxBiasPage.h"
#include "alignment/qt/TxP1Dialog.h"
#include "alignment/qt/TxP2Dialog.h"
#include "alignment/qt/TxPowerLevelDialog.h"
#include "app/QmvDoc.h"

namespace align_frame {
namespace {

using Bytes = sim::Bytes;

constexpr int kQGain = 5;
constexpr int kIGain = 6;

class TxWizardTest : public AlignPageTest {
 protected:
  std::uint8_t* Record(int parameter, int column, int row) {
    return static_cast<std::uint8_t*>(Store()[CParamIndex(parameter, column, row)]);
  }
};

TEST_F(TxWizardTest, BiasTwoIsSteppedCancelledThenAccepted) {
  SetRadio(true, "TS");
  CTxBiasPage page(*tool, CTxBiasPage::Setting::Bias2);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 1 of 4");
  EXPECT_EQ(page.Spin()->maximum(), 236);
  EXPECT_EQ(page.BiasValue()->text(), "75");
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"39:1", "38:1", "113:2"}));

  page.Spin()->stepBy(1);
  EXPECT_EQ(page.BiasValue()->text(), "76");
  ASSERT_TRUE(WaitUntil([&] { return alignmentRadio.Received(39) == Bytes{76} && LinkIdle(); }));

  page.CancelButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Button(alignEndOk)->isEnabled(); }));
  EXPECT_EQ(Requests().back().code, 113);
  EXPECT_EQ(Requests().back().data, (Bytes{0, 0}));
  EXPECT_EQ(page.BiasValue()->text(), "120");
  EXPECT_FALSE(page.Spin()->isEnabled());

  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.AcceptButton()->isEnabled(); }));
  page.AcceptButton()->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 1));
}

TEST_F(TxWizardTest, PhaseOneStoresTheRadiosMatrix) {
  alignmentRadio.SetTxMatrix(Bytes(98, 7));
  SetRadio(true, "TS");
  CTxP1Dialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 2 of 4");
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"157:2", "13:0"}));
  EXPECT_EQ(CAlignParamStore::Get920Coef(kQGain, Record(920, 6, 6)), 7);
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 2));
}

// Enable Tx, one step of the drive level, Accept Level, then Cancel answered Yes: the levels
// accepted are written and stored.
TEST_F(TxWizardTest, ThePowerLevelsButtonsAndDriveLevelDriveTheRun) {
  SetRadio(false, "TS");
  // Character 10 of the hardware code: the lowest level is 3.
  Doc().SetHardwareCode(std::string("BK1TS0000") + "3" + "00000", false);
  CAlignParamStore::Set920Coef(kQGain, Record(920, 0, 0), 30);
  CAlignParamStore::Set920Coef(kIGain, Record(920, 0, 0), 20);
  CTxPowerLevelDialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 4 of 5");
  EXPECT_EQ(page.LowestLevel(), 3);
  page.show();
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] { return page.EnableTxButton()->isEnabled(); }));
  EXPECT_EQ(page.PowerEdit()->text(), "15");
  EXPECT_EQ(page.FrequencyEdit()->text(), "380.00000");
  EXPECT_EQ(page.Spin()->maximum(), 117);
  page.EnableTxButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_TRUE(alignmentRadio.IsTransmitterOn());
  page.Spin()->stepBy(1);
  EXPECT_EQ(page.IEdit()->text(), "21");
  EXPECT_EQ(page.QEdit()->text(), "31");
  ASSERT_TRUE(WaitUntil([&] { return page.Spin()->isEnabled(); }));
  EXPECT_EQ(alignmentRadio.Received(15), (Bytes{31, 21}));
  page.AcceptButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.EnableTxButton()->isEnabled(); }));
  EXPECT_FALSE(alignmentRadio.IsTransmitterOn());
  EXPECT_EQ(page.PowerEdit()->text(), "20");

  page.CancelButton()->click();
  ASSERT_TRUE(Ended(page, IDOK));
  EXPECT_TRUE(answered.Shown("Do you wish to store them now ?"));
  EXPECT_EQ(alignmentRadio.Received(17).size(), 98u);
  EXPECT_EQ(CAlignParamStore::Get920Coef(kIGain, Record(920, 0, 0)), 21);
  EXPECT_TRUE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 3));
}

TEST_F(TxWizardTest, APhaseTwoErrorIsReportedAndTheTransmitterSwitchedOff) {
  radio.SetResponder(14, [](const Bytes&) { return sim::SimReply::Error(1, {0x21, 0x30}); });
  SetRadio(true, "TS");
  CTxP2Dialog page(*tool);
  EXPECT_EQ(page.windowTitle(), "Tx Alignment - Phase 4 of 4");
  page.show();
  page.Button(alignEndOk)->click();
  // The buttons come back with the abort; the switch-off follows it.
  ASSERT_TRUE(WaitUntil([&] {
    return page.Button(alignEndOk)->isEnabled() && !tool->RunHost().RadioTests().IsAnyOn() &&
           LinkIdle();
  }));
  EXPECT_TRUE(
      answered.Shown("Error in reply to Tx Alignment Phase 3:\n\nTransmitter unstable "
                     "whilst measuring positive loop phase error."));
  // The radio's own answer to 14 stands in for the alignment radio's: its log holds the rest.
  EXPECT_EQ(Shapes(Requests()), std::vector<std::string>{"108:0"});
  EXPECT_EQ(radio.Requests().back().code, 108);
  EXPECT_FALSE(tool->Status().IsPhaseDone(CAlignStatus::kTx, 4));
  EXPECT_TRUE(page.isVisible());
}

}  // namespace
}  // namespace align_frame
