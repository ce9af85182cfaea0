/*
 * Tests the TSI entry, a grid row of three edits, and a combo box that shows its value but cannot
 * be operated. The TSI tests put a text in the store, build the control from it, and then read or
 * set the parts, or move the focus between them.
 */
#include "editing/EntryControls.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "GridFixture.h"
#include "model/CompositeTypes.h"

namespace {

using page::P;

class EntryControlsTest : public ::testing::Test {
 protected:
  // The window is the control's parent, but the returned pointer owns it. A test's local pointer
  // goes first, and Qt then takes the control off the window's list of children.
  std::unique_ptr<CEditTSI> MakeTsi(const std::string& stored) {
    store.At(P(1220)).value = stored;
    auto tsi = std::make_unique<CEditTSI>(&window, 1234, P(1220), store);
    tsi->CreateAndShow(0, 0);
    window.show();
    return tsi;
  }
  QString Part(CEditTSI& tsi, int column) {
    int type = 0;
    return tsi.LogicalToPhysical(0, column, &type)->edit->text();
  }

  QApplication& app = TestApp();
  TypedStore store;
  QWidget window;

  void SetUp() override {
    FakeParam tsi;
    tsi.numeric = false;
    store.AddTyped(P(1220), TYPE_TSI, tsi);
  }
  void TearDown() override { FlushRetired(); }
};

TEST_F(EntryControlsTest, AStoredTsiTextSplitsIntoItsParts) {
  struct Case {
    const char* stored;
    const char* mcc;
    const char* mnc;
    const char* ssi;
  };
  // Colons and spaces both separate the parts. Digits without a separator are not split by
  // position: all three parts stay empty.
  for (const Case& c :
       {Case{"262:1:1234567", "262", "1", "1234567"}, Case{"262 1 1234567", "262", "1", "1234567"},
        Case{"2621234567", "", "", ""}}) {
    auto tsi = MakeTsi(c.stored);
    std::string mcc, mnc, ssi;
    tsi->GetTexts(mcc, mnc, ssi);
    EXPECT_EQ(mcc, c.mcc) << c.stored;
    EXPECT_EQ(mnc, c.mnc) << c.stored;
    EXPECT_EQ(ssi, c.ssi) << c.stored;
    EXPECT_EQ(Part(*tsi, 0), c.mcc);
  }
}

TEST_F(EntryControlsTest, ATsiValueShowsZeroFilledPartsAfterRedraw) {
  auto tsi = MakeTsi("");
  typeTSI value;
  value.mcc = 1;
  value.mnc = 2;
  value.ssi = 3;
  tsi->SetTsi(value);
  // The new value reaches the edits only with the redraw, which fills them with zeros to 4, 5 and
  // 8 digits. SetNumbers below adds no zeros.
  EXPECT_EQ(Part(*tsi, 0), "");
  tsi->Redraw();
  EXPECT_EQ(Part(*tsi, 0), "0001");
  EXPECT_EQ(Part(*tsi, 1), "00002");
  EXPECT_EQ(Part(*tsi, 2), "00000003");
  EXPECT_EQ(tsi->GetTsiText(), "0001 00002 00000003");
  tsi->SetNumbers(1, 2, 3);
  EXPECT_EQ(tsi->GetTsiText(), "1 2 3");
}

TEST_F(EntryControlsTest, LeavingAChangedPartTellsThePageAfterTheFocusMoved) {
  auto tsi = MakeTsi("1:2:3");
  // Focus changes take effect only in an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy told(tsi.get(), &CEditTSI::partLeft);
  int type = 0;
  CGridEdit* ssi = tsi->LogicalToPhysical(0, 2, &type)->edit;
  ssi->setFocus();
  ssi->selectAll();
  QTest::keyClicks(ssi, "123456789");
  EXPECT_EQ(ssi->text(), "12345678");  // the SSI holds 8 digits
  tsi->LogicalToPhysical(0, 0, &type)->edit->setFocus();
  // The signal waits for the event loop, so it is not there until the events are processed.
  EXPECT_EQ(told.count(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(told.count(), 1);
  EXPECT_EQ(told.at(0).at(0).toInt(), 1234);
  EXPECT_EQ(tsi->GetTsiText(), "1 2 12345678");
}

TEST_F(EntryControlsTest, ARedOnGreyComboBoxCannotBeOpenedOrChanged) {
  CRedOnGreyComboBox combo(&window);
  combo.addItems({"One", "Two"});
  window.show();
  // Mouse and keyboard are both tried, and the first item has to stay selected.
  QTest::mouseClick(&combo, Qt::LeftButton);
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(192, 192, 192));
}

}  // namespace
