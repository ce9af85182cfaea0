// Tx Alignment Parameters and Frequency Alignment Parameters against the simulated alignment
// radio: what they show, and that after OK the radio holds every value they show. Each
// dialog's requests and their faults are tested in virtual time (AlignParamRunTest).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "AlignPageFixture.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignValueEdit.h"
#include "alignment/qt/FreqParameterDialog.h"
#include "alignment/qt/TxParameterDialog.h"
#include "alignment/qt/TxParameterPages.h"
#include "editing/GridCells.h"

namespace align_frame {
namespace {

using Bytes = sim::Bytes;

// Each test fills the store or sets the radio kind before it builds a dialog, then compares what
// the dialog shows, or what the radio received, with the store.
class ParameterDialogsTest : public AlignPageTest {
 protected:
  // Null when the grid gives no cell for that row. The callers use the result unchecked, so they
  // must ask for a row of the page now shown.
  static CGridEdit* Cell(CGridControl& grid, int row) {
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(row, 0, &type);
    return cell ? cell->edit : nullptr;
  }
  // The words of a parameter's elements 0 to count - 1, high byte first, as the radio holds them.
  Bytes StoredWords(int parameter, int count) {
    Bytes words;
    for (int element = 0; element < count; ++element) {
      const auto word = *static_cast<std::uint16_t*>(Store()[CParamIndex(parameter, element)]);
      // The casts keep one byte each, so 0x1234 goes out as 0x12, 0x34 whatever the byte order of
      // the host.
      words.push_back(static_cast<std::uint8_t>(word >> 8));
      words.push_back(static_cast<std::uint8_t>(word));
    }
    return words;
  }
};

TEST_F(ParameterDialogsTest, TheTxDialogOpensOnItsFrequenciesAndLockedCoefficients) {
  CTxParameterDialog dialog(*tool);
  auto* page = dynamic_cast<CTxCalibFreqPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->FrequencyGrid()->RowTitle(0)->text(), "TxF0 (MHz)");
  EXPECT_EQ(page->FrequencyGrid()->RowTitle(4)->text(), "TxF4 (MHz)");
  EXPECT_EQ(page->CoefficientGrid()->RowTitle(4)->text(), "Coef.4");
  EXPECT_TRUE(Cell(*page->FrequencyGrid(), 0)->isEnabled());
  EXPECT_FALSE(Cell(*page->CoefficientGrid(), 0)->isEnabled());
  EXPECT_EQ(page->ModifyButton()->text(), "Modify");
}

TEST_F(ParameterDialogsTest, TheTxDataPageShowsTheSelectedMatrixElementOfEitherBand) {
  auto* record920 = static_cast<std::uint8_t*>(Store()[CParamIndex(920, 0, 0)]);
  auto* record921 = static_cast<std::uint8_t*>(Store()[CParamIndex(921, 0, 0)]);
  // Coefficient 6 gets a different value in 920 and in 921, so the text of one field tells which
  // of the two records the page is showing.
  CAlignParamStore::Set920Coef(6, record920, 33);
  CAlignParamStore::Set921Coef(6, record921, 44);
  CAlignParamStore::Set920Coef(5, static_cast<std::uint8_t*>(Store()[CParamIndex(920, 2, 1)]), 7);
  CTxParameterDialog dialog(*tool);
  ASSERT_TRUE(dialog.SelectTab(1));
  auto* page = dynamic_cast<CTxAlignDataPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->IndexGrid()->RowTitle(0)->text(), "Power 7");
  EXPECT_TRUE(page->IsSelected(0, 0));
  EXPECT_EQ(page->Field(6)->text(), "33");
  page->Band1()->click();
  EXPECT_EQ(page->Field(6)->text(), "44");
  // The second click goes back to the 920 records; the 7 expected below is set only there.
  page->Band1()->click();
  // Column F3, row Power 6: element 920[2][1]. The selection outlives the page.
  page->Select(1, 2);
  // Select takes the row first, while the store index takes the column first: Select(1, 2) reads
  // 920[2][1].
  EXPECT_EQ(page->Field(5)->text(), "7");
  ASSERT_TRUE(dialog.SelectTab(0));
  ASSERT_TRUE(dialog.SelectTab(1));
  // The page is fetched again after the tab changes, because the earlier pointer need not be the
  // page now shown.
  page = dynamic_cast<CTxAlignDataPage*>(dialog.CurrentPage());
  EXPECT_TRUE(page->IsSelected(1, 2));
  EXPECT_FALSE(page->IsSelected(0, 0));
}

TEST_F(ParameterDialogsTest, TheTxBiasIsShownButCannotBeChanged) {
  for (bool portable : {true, false}) {
    // The radio kind is set before the dialog is built, so each pass opens a new dialog for its
    // own kind.
    SetRadio(portable, "TS");
    CTxParameterDialog dialog(*tool);
    ASSERT_TRUE(dialog.SelectTab(2));
    auto* page = dynamic_cast<CTxOtherAlignDataPage*>(dialog.CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->BiasEdit()->text(), "120");
    EXPECT_TRUE(page->BiasEdit()->isReadOnly());
  }
}

TEST_F(ParameterDialogsTest, AfterTxOkTheRadioHoldsTheFrequenciesAndCoefficientsShown) {
  *static_cast<std::uint16_t*>(Store()[CParamIndex(900, 0)]) = 0x1234;
  // All three alignments start complete, so that finding them incomplete at the end proves that OK
  // cleared them.
  for (int type : {CAlignStatus::kTx, CAlignStatus::kFrequency, CAlignStatus::kRx})
    tool->Status().SetComplete(type, true);
  CTxParameterDialog dialog(*tool);
  ShowActive(dialog);
  auto* page = dynamic_cast<CTxCalibFreqPage*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  // The coefficient cells are disabled until Modify is pressed, so this has to come before the
  // typing.
  page->ModifyButton()->click();
  CGridEdit* coefficient = Cell(*page->CoefficientGrid(), 1);
  coefficient->setFocus();
  coefficient->selectAll();
  QTest::keyClicks(coefficient, "-300");
  // A click made in code does not move the focus, so the coefficient cell is still being edited
  // here and OK itself has to commit the -300.
  dialog.OkButton()->click();
  ASSERT_TRUE(Ended(dialog, IDOK));
  // Nine frequency words make 18 bytes and 128 coefficient words make 256.
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"34:18", "7:256"}));
  const Bytes frequencies = alignmentRadio.Received(34);
  // These two bytes are written out by hand, so a wrong byte order would show even if StoredWords
  // shared the mistake.
  EXPECT_EQ(frequencies[0], 0x12);
  EXPECT_EQ(frequencies[1], 0x34);
  EXPECT_EQ(frequencies, StoredWords(900, 9));
  EXPECT_EQ(Text(Store(), CParamIndex(922, 1)), "-300");
  // The typed -300 is the word 0xFED4, so bytes 2 and 3 of the request are 0xFE and 0xD4.
  EXPECT_EQ(alignmentRadio.Received(7), StoredWords(922, 128));
  for (int type : {CAlignStatus::kTx, CAlignStatus::kFrequency, CAlignStatus::kRx})
    EXPECT_FALSE(tool->Status().IsComplete(type));
}

TEST_F(ParameterDialogsTest, EnterNeitherClosesTheFrequencyDialogNorStoresARefusedValue) {
  Store().SetText(CParamIndex(910), "37");
  CFreqParameterDialog dialog(*tool);
  ShowActive(dialog);
  CAlignValueEdit* edit = dialog.TcxoEdit();
  EXPECT_EQ(edit->text(), "37");
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "999");
  // Return in a QDialog normally presses the default button, which could close the dialog here.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  dialog.OkButton()->click();  // the check refuses 999
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.StatusBar()->Text().isEmpty());
  EXPECT_TRUE(edit->hasFocus());
  // The run disables OK before it sends anything: an enabled OK shows that none started.
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  EXPECT_EQ(Text(Store(), CParamIndex(910)), "37");
  // The default replaces the refused 999 in the field, and the message about it goes too.
  PressDefault(dialog);
  EXPECT_EQ(edit->text(), "128");
  EXPECT_TRUE(dialog.StatusBar()->Text().isEmpty());
}

// A busy radio refuses the write; Retry sends it again and the dialog ends once the radio has
// it, the Frequency alignment incomplete and the transmitter's still complete.
TEST_F(ParameterDialogsTest, ABusyRadioRetriedGetsTheWriteAgainAndTheDialogEnds) {
  Store().SetText(CParamIndex(910), "37");
  tool->Status().SetComplete(CAlignStatus::kTx, true);
  // Only one request is turned away, so the log below holds the same write twice: the refused one
  // and its retry.
  alignmentRadio.RejectAsBusy(1);
  CFreqParameterDialog dialog(*tool);
  ShowActive(dialog);
  dialog.OkButton()->click();
  ASSERT_TRUE(Ended(dialog, IDOK));
  EXPECT_TRUE(answered.Shown("rejected by the radio whilst it was processing"));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"9:1", "9:1"}));
  EXPECT_EQ(alignmentRadio.Received(9), Bytes{37});
  // Unlike OK in the Tx dialog, which clears all three alignments, this one must leave the
  // transmitter's complete.
  EXPECT_TRUE(tool->Status().IsComplete(CAlignStatus::kTx));
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kFrequency));
}

}  // namespace
}  // namespace align_frame
