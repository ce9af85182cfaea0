// The common frame of the alignment parameter dialogs, on a dialog of two pages: a locked grid
// of the Tx filter coefficients and the TCXO edit. Values are checked as they are committed,
// the Default button mends a refused one, OK stores and writes, Cancel drops the copy. What OK
// sends, its question and its faults are tested in virtual time (AlignParamRunTest); here one
// write that succeeds and one that fails end to end.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "AlignPageFixture.h"
#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamDialog.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignParamPage.h"
#include "alignment/qt/AlignValueEdit.h"
#include "editing/GridCells.h"

namespace align_frame {
namespace {

using Bytes = sim::Bytes;

constexpr int kCoefficients = 922;
constexpr int kTcxo = 910;

class CoefficientPage : public CAlignParamPage {
 public:
  CoefficientPage(CAlignParamDialog& dialog, QWidget* parent, bool& locked)
      : CAlignParamPage(dialog, parent), m_locked(locked) {
    auto* box = new QGroupBox(this);
    box->setMinimumSize(200, 200);
    (new QVBoxLayout(this))->addWidget(box);
    grid = new CAlignParamGrid(dialog, box,
                               {kCoefficients,
                                128,
                                1,
                                5,
                                1,
                                60,
                                {},
                                [](int row) { return "Coef." + std::to_string(row); },
                                50},
                               15, 15);
    modify = new QPushButton(this);
    layout()->addWidget(modify);
    ShowLock(m_locked, *grid, modify);
    connect(modify, &QPushButton::clicked, this, [this] { ToggleLock(m_locked, *grid, modify); });
  }
  bool ValidatePage() override { return grid->ValidateCells(); }
  void SetToDefault() override {
    if (!SetGridDefault({grid})) CAlignParamPage::SetToDefault();
  }
  CGridEdit* Cell(int row) {
    int type = 0;
    CGridCellControls* cell = grid->LogicalToPhysical(row, 0, &type);
    return cell ? cell->edit : nullptr;
  }

  CAlignParamGrid* grid;
  QPushButton* modify;

 private:
  bool& m_locked;
};

class TcxoPage : public CAlignParamPage {
 public:
  TcxoPage(CAlignParamDialog& dialog, QWidget* parent)
      : CAlignParamPage(dialog, parent),
        edit(new CAlignValueEdit(dialog, CParamIndex(kTcxo), this)) {
    (new QVBoxLayout(this))->addWidget(edit);
    edit->ShowValue();
  }
  bool ValidatePage() override { return edit->Commit(); }
  void SetToDefault() override { edit->ShowDefault(Dialog().SetPendingToDefault()); }

  CAlignValueEdit* edit;
};

class TestParamDialog : public CAlignParamDialog {
 public:
  explicit TestParamDialog(CAlignmentTool& tool)
      : CAlignParamDialog(tool, "Test Parameters",
                          {"CTestParameterDialog",
                           "the test parameters",
                           16,
                           {kCoefficients, kTcxo},
                           CAlignStatus::kFrequency,
                           {{9, kTcxo}, {7, kCoefficients}}}) {
    AddTab("Coefficients", [this](CAlignParamDialog& dialog, QWidget* parent) {
      return new CoefficientPage(dialog, parent, locked);
    });
    AddTab("TCXO",
           [](CAlignParamDialog& dialog, QWidget* parent) { return new TcxoPage(dialog, parent); });
  }
  template <class Page>
  Page* Shown() const {
    return dynamic_cast<Page*>(CurrentPage());
  }
  bool locked = true;
};

class AlignParamDialogTest : public AlignPageTest {
 protected:
  void SetUp() override {
    AlignPageTest::SetUp();
    Store().SetText(CParamIndex(kTcxo), "37");
    Store().SetText(CParamIndex(kCoefficients, 0), "1000");
  }
  // Types `text` into the TCXO edit and moves the focus to the OK button, as a user does.
  void TypeTcxo(TestParamDialog& dialog, const QString& text) {
    ASSERT_TRUE(dialog.SelectTab(1));
    CAlignValueEdit* edit = dialog.Shown<TcxoPage>()->edit;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    dialog.OkButton()->setFocus();
  }
};

TEST_F(AlignParamDialogTest, ARefusedValueKeepsTheFocusUntilTheDefaultButtonRestoresTheDefault) {
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  TypeTcxo(dialog, "300");
  CAlignValueEdit* edit = dialog.Shown<TcxoPage>()->edit;
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_FALSE(dialog.StatusBar()->Text().isEmpty());
  EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kTcxo)), "37");
  // The tab stays while the value is refused.
  EXPECT_FALSE(dialog.SelectTab(0));
  EXPECT_EQ(dialog.PageType(), 2);
  EXPECT_TRUE(edit->hasFocus());

  PressDefault(dialog);
  EXPECT_EQ(edit->text(), "128");
  EXPECT_TRUE(dialog.StatusBar()->Text().isEmpty());
  EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kTcxo)), "128");
  EXPECT_TRUE(dialog.SelectTab(0));
}

TEST_F(AlignParamDialogTest, CancelEscAndTheCloseBoxLeaveTheStoreAndTheRadioAlone) {
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  TypeTcxo(dialog, "40");
  EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kTcxo)), "40");
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QTest::keyClick(&dialog, Qt::Key_Return);
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());
  dialog.CancelButton()->click();
  EXPECT_TRUE(Ended(dialog, IDCANCEL));
  EXPECT_EQ(Text(Store(), CParamIndex(kTcxo)), "37");
  EXPECT_TRUE(Requests().empty());
}

TEST_F(AlignParamDialogTest, OkStoresWritesEveryParameterAndInvalidatesTheDependentAlignments) {
  tool->Status().SetComplete(CAlignStatus::kTx, true);
  tool->Status().SetComplete(CAlignStatus::kFrequency, true);
  tool->Status().SetComplete(CAlignStatus::kRx, true);
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  TypeTcxo(dialog, "40");
  dialog.OkButton()->click();
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  EXPECT_FALSE(dialog.CancelButton()->isEnabled());
  ASSERT_TRUE(Ended(dialog, IDOK));
  EXPECT_EQ(Text(Store(), CParamIndex(kTcxo)), "40");
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"9:1", "7:256"}));
  EXPECT_EQ(alignmentRadio.Received(9), Bytes{40});
  const Bytes coefficients = alignmentRadio.Received(7);
  ASSERT_EQ(coefficients.size(), 256u);
  EXPECT_EQ(coefficients[0], 1000 >> 8);
  EXPECT_EQ(coefficients[1], 1000 & 0xFF);
  // The frequency generation and the receiver built on it; the transmitter stands.
  EXPECT_TRUE(tool->Status().IsComplete(CAlignStatus::kTx));
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kFrequency));
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kRx));
}

TEST_F(AlignParamDialogTest, AFailedWriteKeepsTheValuesAndLetsTheUserTryAgain) {
  radio.SetResponder(7, [](const Bytes&) { return sim::SimReply::Error(1); });
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  TypeTcxo(dialog, "40");
  dialog.OkButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog.OkButton()->isEnabled(); }));
  EXPECT_TRUE(dialog.CancelButton()->isEnabled());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text(Store(), CParamIndex(kTcxo)), "40");
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kFrequency));
}

TEST_F(AlignParamDialogTest, ALockedGridOpensOnYesAndResetUndoesItsEdits) {
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  auto* page = dialog.Shown<CoefficientPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->modify->text(), "Modify");
  EXPECT_FALSE(page->Cell(0)->isEnabled());

  answered.answers = {{"may affect the performance", IDNO}};
  page->modify->click();
  EXPECT_TRUE(answered.Shown("may affect the performance of the radio"));
  EXPECT_FALSE(page->Cell(0)->isEnabled());

  answered.answers.clear();
  page->modify->click();
  EXPECT_EQ(page->modify->text(), "Reset");
  ASSERT_TRUE(page->Cell(0)->isEnabled());
  page->Cell(0)->setFocus();
  page->Cell(0)->selectAll();
  QTest::keyClicks(page->Cell(0), "77");
  page->modify->setFocus();
  EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kCoefficients, 0)), "77");
  // The lock belongs to the dialog: it survives a change of tab.
  ASSERT_TRUE(dialog.SelectTab(1));
  ASSERT_TRUE(dialog.SelectTab(0));
  page = dialog.Shown<CoefficientPage>();
  EXPECT_EQ(page->modify->text(), "Reset");

  page->modify->click();
  EXPECT_EQ(page->modify->text(), "Modify");
  EXPECT_FALSE(page->Cell(0)->isEnabled());
  EXPECT_EQ(page->Cell(0)->text(), "1000");
  EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kCoefficients, 0)), "1000");
}

// A value typed into a cell of a grid scrolled to its last rows, and not yet left, is stored
// by the tab change into the element of the row the cell shows; every other element keeps its
// value.
TEST_F(AlignParamDialogTest, SwitchingTabsRechecksTheCellsInViewAgainstTheirOwnRows) {
  for (int row = 0; row < 128; ++row)
    Store().SetText(CParamIndex(kCoefficients, row), std::to_string(row * 10));
  TestParamDialog dialog(*tool);
  ShowActive(dialog);
  CoefficientPage* page = dialog.Shown<CoefficientPage>();
  page->modify->click();  // the warning answered Yes
  page->grid->SetGridPos(123, 0, true);
  CGridEdit* typed = page->Cell(125);
  typed->setFocus();
  typed->selectAll();
  QTest::keyClicks(typed, "-7");
  ASSERT_TRUE(dialog.SelectTab(1));
  for (int row = 0; row < 128; ++row)
    EXPECT_EQ(Text(dialog.WorkingCopy(), CParamIndex(kCoefficients, row)),
              row == 125 ? "-7" : std::to_string(row * 10));
}

}  // namespace
}  // namespace align_frame
