// The single-page tabs General, Battery and Service in a form view over a default
// customisation: what each page shows, what it lets the user change and what it refuses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "TabViewTest.h"
#include "editing/ClipboardCommands.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"

namespace {

class SingleTabsTest : public TabViewTest {
 protected:
  explicit SingleTabsTest(int accessLevel = 3) : TabViewTest(accessLevel) {}
  template <class Page>
  Page& Open(int tab) {
    view.SelectTab(kNoTab, false, true);
    EXPECT_TRUE(view.SelectTab(tab, false, true));
    return *dynamic_cast<Page*>(view.GetTabWindow());
  }
  // The caption shown beside a page's control.
  static QString CaptionOf(QWidget* control) {
    for (QLabel* label : control->parentWidget()->findChildren<QLabel*>())
      if (label->buddy() == control) return label->text();
    return {};
  }
};

struct RadioKind {
  const char* productType;
  const char* caption;
  const char* ruleName;
};

// The third software block is named by radio kind, on the page and in the rules.
TEST_F(SingleTabsTest, GeneralNamesTheThirdCodeByRadioKind) {
  const RadioKind cases[] = {
      {"BK1", "Console 1 Code", "Transceiver Software Version (Console Code)"},
      {"AK1", "MMI Code", "Transceiver Software Version (MMI Code)    "},
      {"", "MMI Code", "Transceiver Software Version (MMI Code)    "},
      {"B", "Console 1 Code", "Transceiver Software Version (Console Code)"},
  };
  for (const RadioKind& kind : cases) {
    SCOPED_TRACE(kind.productType);
    host.store.SetText(CParamIndex(901, 1), kind.productType);
    auto& page = Open<CParaGeneral>(kGeneralTab);
    EXPECT_EQ(CaptionOf(page.Control(1154)), kind.caption);
    EXPECT_EQ(host.access.GetName(CParamIndex(21, 2)), kind.ruleName);
  }
}

// Values read from the radio are shown red on grey as plain numbers and commit nothing: a value
// the rules refuse keeps nobody on the tab, and only the Commercial 12NC takes typing.
TEST_F(SingleTabsTest, GeneralShowsTheRadioDataWithoutCommittingIt) {
  host.access.SetText(CParamIndex(21, 1), "0012 003 00045");
  host.store.SetText(CParamIndex(23), "SERIAL-NUMBER-TOO-LONG");  // wider than the rule allows
  auto& page = Open<CParaGeneral>(kGeneralTab);
  const QList<QLineEdit*> code = PartEdits(page.Control(1014));
  ASSERT_EQ(code.size(), 3);
  EXPECT_EQ(code[0]->text() + " " + code[1]->text() + " " + code[2]->text(), "12 3 45");
  EXPECT_TRUE(code[0]->isReadOnly());
  EXPECT_TRUE(page.Control<QLineEdit>(1009)->isReadOnly());
  EXPECT_FALSE(PartEdits(page.Control(1008))[0]->isReadOnly());

  EXPECT_TRUE(page.ValidatePage());
  EXPECT_TRUE(view.SelectTab(kSystemTab, false, true));
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(Stored(CParamIndex(23)), "SERIAL-NUMBER-TOO-LONG");
}

// Edit > Cut on the read-only Last Programming Date and Time changes nothing, as Paste does not:
// the edit keeps its text and leaving it stores nothing.
TEST_F(SingleTabsTest, CutOnAReadOnlyValueChangesNothing) {
  host.access.SetText(CParamIndex(25), "01/02/03 04:05");
  auto& page = Open<CParaGeneral>(kGeneralTab);
  auto* shown = page.Control<QLineEdit>(1011);
  ASSERT_TRUE(shown->isReadOnly());
  shown->setFocus();
  shown->selectAll();
  clipboard::Cut();
  EXPECT_EQ(shown->text(), "01/02/03 04:05");
  EXPECT_FALSE(shown->isModified());
  page.Control(1009)->setFocus();
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(CParamIndex(25)), "01/02/03 04:05");
  EXPECT_EQ(host.modified, 0);
}

// The Commercial 12NC takes digits in its groups of 4, 3 and 5; letters and short groups are
// refused with the page's message and nothing stored changes.
TEST_F(SingleTabsTest, TheCommercial12NCTakesOnlyAWhole12NC) {
  const CParamIndex commercial(1);
  auto& page = Open<CParaGeneral>(kGeneralTab);
  const std::string before = Stored(commercial);
  const QList<QLineEdit*> parts = PartEdits(page.Control(1008));
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0]->maxLength(), 4);
  EXPECT_EQ(parts[1]->maxLength(), 3);
  EXPECT_EQ(parts[2]->maxLength(), 5);

  // Set to Default draws the entry again: its part edits are fetched afresh each time.
  for (const char* bad : {"12a", ""}) {
    SCOPED_TRACE(bad);
    QLineEdit* part = PartEdits(page.Control(1008))[1];
    TypeAndLeave(part, bad);
    QApplication::processEvents();
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_FALSE(host.status.empty());
    EXPECT_EQ(Stored(commercial), before);
    page.SetToDefault();
  }

  TypeAndLeave(PartEdits(page.Control(1008))[0], "8765");
  QApplication::processEvents();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Stored(commercial).substr(0, 5), "8765 ");
  EXPECT_FALSE(host.access.GetTabGroupValidated(kGeneralTab));
}

// An intelligent pack of a portable: opening the page writes nothing; the accuracy list can be
// changed.
TEST_F(SingleTabsTest, BatteryShowsThePackAndLetsTheAccuracyChange) {
  host.SetRadio("AK1", "TS");
  host.access.SetText(CParamIndex(7500), "Intelligent");
  host.access.SetText(CParamIndex(7540), "1");
  host.access.SetText(CParamIndex(7510), "1234");
  auto& page = Open<CParaBattery>(kBatteryTab);
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(page.Control<QLineEdit>(1031)->text(), "1234");
  EXPECT_TRUE(page.Control<QLineEdit>(1031)->isReadOnly());

  auto* accuracy = page.Control<QComboBox>(1034);
  ASSERT_TRUE(accuracy->isEnabled());
  EXPECT_EQ(accuracy->currentText(), "ACCURATE");
  accuracy->setFocus();
  QTest::keyClick(accuracy, Qt::Key_Up);
  accuracy->clearFocus();
  EXPECT_EQ(Stored(CParamIndex(7540)), "0");
  EXPECT_EQ(host.modified, 1);
  EXPECT_FALSE(host.access.GetTabGroupValidated(kBatteryTab));
}

// A pack that is not intelligent shows its type alone; no value of the radio keeps the user
// on the tab.
TEST_F(SingleTabsTest, BatteryHidesThePackDataOfAPlainPack) {
  host.SetRadio("AK1", "TS");
  host.access.SetText(CParamIndex(7500), "Standard");
  auto& page = Open<CParaBattery>(kBatteryTab);
  EXPECT_TRUE(page.Control(1030)->isVisible());
  EXPECT_FALSE(page.Control(1031)->isVisible());
  EXPECT_FALSE(page.Control(1034)->isVisible());
  EXPECT_TRUE(view.SelectTab(kSystemTab, false, true));
  EXPECT_EQ(host.modified, 0);
}

// The log shows ten numbered entries exactly as stored; a text longer than its rule allows is
// refused and nothing changes; Set to Default mends it and draws the log again.
TEST_F(SingleTabsTest, ServiceKeepsTheLogOfTenEntries) {
  const CParamIndex details(8210, 3);
  host.access.SetText(CParamIndex(8200, 1), "01/02/26");
  auto& page = Open<CParaService>(kServiceTab);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.RowTitle(0)->text(), " 01");
  EXPECT_EQ(grid.RowTitle(9)->text(), " 10");
  EXPECT_TRUE(grid.RowTitle(9)->isVisible());
  int type = 0;
  EXPECT_EQ(grid.LogicalToPhysical(0, 0, &type)->edit->text(), "01/02/26");

  CGridEdit* cell = grid.LogicalToPhysical(2, 1, &type)->edit;
  EXPECT_EQ(cell->maxLength(), 60);
  EXPECT_FALSE(grid.CommitCell(details, cell, std::string(61, 'x')));
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(details), "");

  EXPECT_TRUE(grid.CommitCell(details, cell, "Battery contacts cleaned"));
  EXPECT_EQ(Stored(details), "Battery contacts cleaned");
  EXPECT_TRUE(page.GotoParameter(details));
  page.SetToDefault();
  EXPECT_EQ(Stored(details), "");
  EXPECT_EQ(grid.LogicalToPhysical(2, 1, &type)->edit->text(), "");
}

// A program that has spoken to a radio: the user's access level decides what is shown.
class LinkedModelHost : public QuietModelHost {
 public:
  using QuietModelHost::QuietModelHost;
  bool IsLinkWasUp() const override { return true; }
};

class DealerSingleTabsTest : public SingleTabsTest {
 protected:
  DealerSingleTabsTest() : SingleTabsTest(1) {}
  LinkedModelHost linked{RuleFilePageHost::RuleFile()};
};

// A dealer sees no service log: neither titles nor cells.
TEST_F(DealerSingleTabsTest, ServiceShowsNothingToADealer) {
  auto& page = Open<CParaService>(kServiceTab);
  CGridControl& grid = *page.Grid();
  EXPECT_FALSE(grid.IsAnyCellVisible());
  EXPECT_FALSE(grid.RowTitle(0)->isVisible());
  EXPECT_FALSE(grid.ColumnTitle(0)->isVisible());
  EXPECT_TRUE(page.ValidatePage());
}

}  // namespace
