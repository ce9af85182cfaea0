// The Misc. tab in a form view over a default customisation: its tree and page order, the PEI
// pages' enabling by the command format, the gateway grids, the SDS pages and the audio levels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <set>

#include "HidingStoreAccess.h"
#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/CustomisationStoreAccess.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageNavigator.h"
#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"
#include "pages/misc/MiscTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {

using page::P;

class MiscTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kMiscTab) = {};
    TabViewTest::SetUp();
    ProgramTabs().InstallIn(view, hiding);
  }
  // The pages go before the host they were made with.
  void TearDown() override { view.SelectTab(kNoTab, false, true); }
  // Enters the tab afresh at page `type`.
  CMiscTabContainer& Enter(int type = 1) {
    RememberedPage(kMiscTab).lastItem = RememberedPage(kMiscTab).lastPageType = type;
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kMiscTab, false, true);
    return *dynamic_cast<CMiscTabContainer*>(view.GetTabWindow());
  }
  template <class Page>
  Page& Shown(int type) {
    CMiscTabContainer& container = Enter(type);
    EXPECT_EQ(container.GetPageType(), type);
    return *dynamic_cast<Page*>(container.GetPage());
  }
  static CGridCellControls& Cell(CGridControl& grid, int row, int column) {
    grid.SetGridPos(row, column, true);
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(row, column, &type);
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  std::string Stored(const CParamIndex& index) {
    return std::to_string(host.rules.GetStoredNumber(index));
  }

  HidingPageHost hiding{host};
  MessageRecorder messages;
};

// The tree lists Transcoding above Sources, but the pages step by type: Sources, Transcoding,
// then out of the tab; below the first page is out of the tab too.
TEST_F(MiscTabTest, PagesStepByTypeNotByTreeOrder) {
  CMiscTabContainer& container = Enter(7);
  QStringList captions;
  for (QTreeWidgetItemIterator it(container.Tree()); *it; ++it) captions << (*it)->text(0);
  EXPECT_EQ(captions.mid(5),
            QStringList({"Gateway/Performance Monitoring SDS", "SDS Transcoding", "SDS Sources"}));
  EXPECT_EQ(container.Tree()->currentItem()->text(0), "SDS Sources");

  bool outOfRange = false;
  EXPECT_TRUE(container.NextPage(&outOfRange));
  EXPECT_EQ(container.GetPageType(), 8);
  EXPECT_NE(dynamic_cast<CParaMiscSDSTrans*>(container.GetPage()), nullptr);
  EXPECT_FALSE(container.NextPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(container.GetPageType(), 8);

  CMiscTabContainer& first = Enter(1);
  EXPECT_FALSE(first.PreviousPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_FALSE(first.SelectPage(9, &outOfRange));
  EXPECT_TRUE(outOfRange);

  EXPECT_TRUE(first.SelectPage(4, &outOfRange));
  EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + 1594);
  EXPECT_EQ(host.modified, 0);
}

struct FormatCase {
  const char* name;
  const char* format;  // stored 8151; nullptr: 8151 hidden
  bool routing;        // the routing lists are enabled
  bool profile;        // the eight editable profile lists are enabled
};

// The command format decides which of routing and profile can be edited; the default port and
// the two mobility-management lists never can, but show their stored values.
TEST_F(MiscTabTest, TheCommandFormatEnablesRoutingOrProfile) {
  const FormatCase cases[] = {
      {"proprietary", "0", true, false},
      {"ETSI", "1", false, true},
      {"both", "2", true, true},
      {"hidden", nullptr, false, true},
  };
  host.access.SetText(P(8155), "3");
  host.access.SetText(P(8172), "3");
  for (const FormatCase& format : cases) {
    SCOPED_TRACE(format.name);
    hiding.access.hidden = format.format ? std::set<int>{} : std::set<int>{8151};
    if (format.format) host.access.SetText(P(8151), format.format);

    auto& routing = Shown<CParaMiscPeiRouting>(2);
    for (int id : {1036, 1037, 1045})
      EXPECT_EQ(routing.Control(id)->isEnabled(), format.routing) << id;

    auto& profile = Shown<CParaMiscPeiProfile>(3);
    for (int id : {1557, 1558, 1561, 1562, 1554, 1555, 1568, 1569})
      EXPECT_EQ(profile.Control(id)->isEnabled(), format.profile) << id;
    EXPECT_FALSE(profile.Control(1559)->isEnabled());
    EXPECT_FALSE(profile.Control(1560)->isEnabled());
    EXPECT_EQ(profile.Control<QComboBox>(1559)->currentIndex(), 2);

    auto& general = Shown<CParaMiscPeiGeneral>(1);
    EXPECT_FALSE(general.Control(1544)->isEnabled());
    EXPECT_EQ(general.Control<QComboBox>(1544)->currentIndex(), 2);
  }
  EXPECT_EQ(host.modified, 0);
}

// Choosing in an offset list stores position + 1; choosing the command format re-enables the
// routing lists at once.
TEST_F(MiscTabTest, PeiListsStoreTheirChoice) {
  auto& general = Shown<CParaMiscPeiGeneral>(1);
  Choose(general.Control<QComboBox>(1545), 0);
  EXPECT_EQ(Stored(P(8157)), "1");
  Choose(general.Control<QComboBox>(1537), 1);
  EXPECT_EQ(Stored(P(8151)), "1");

  auto& routing = Shown<CParaMiscPeiRouting>(2);
  EXPECT_FALSE(routing.Control(1036)->isEnabled());
  EXPECT_TRUE(routing.ValidatePage());
}

// A row stored as 1 or 2 shows logical port 1; with 8190 hidden the grid has one row, 8191.
TEST_F(MiscTabTest, GatewayRoutingShowsPortOneForOneAndTwo) {
  const std::pair<const char*, int> shown[] = {{"0", 0}, {"1", 1}, {"2", 1}, {"3", -1}};
  for (const auto& [stored, position] : shown) {
    host.access.SetText(P(8190), stored);
    auto& page = Shown<CParaMiscGatewayPeiProfile>(5);
    EXPECT_EQ(Cell(*page.Grid(1000), 0, 0).combo->currentIndex(), position) << stored;
  }
  CListGrid& grid = *Shown<CParaMiscGatewayPeiProfile>(5).Grid(1000);
  ASSERT_EQ(grid.GetMaxRow(), 2);

  hiding.access.hidden = {8190};
  CListGrid& one = *Shown<CParaMiscGatewayPeiProfile>(5).Grid(1000);
  EXPECT_EQ(one.GetMaxRow(), 1);
  EXPECT_EQ(one.GetIndex(0), P(8191));
}

struct KeptListCase {
  const char* name;
  int type;  // of the page
  CParamIndex index;
  int row, column;       // of the grid cell
  const char* stored;    // before the visit, and after it
  const char* shown;     // the item the cell shows
  int chosen;            // the item the user then chooses
  const char* storedAs;  // what that choice stores
};

// Grids whose own commit maps the position (dial mode = position + 1, port 1 = 2) keep a value
// the user did not choose: focus passing through the cell and leaving the page change nothing,
// whether the cell shows the value as another one or shows nothing.
TEST_F(MiscTabTest, GridListsKeepValuesTheUserDidNotChoose) {
  const KeptListCase cases[] = {
      {"unset dial mode", 7, P(3676, 1, 2), 0, 1, "255", "1", 0, "1"},
      {"unlisted dial mode", 7, P(3676, 3, 2), 2, 1, "7", "", 3, "4"},
      {"older port 1", 5, P(8190), 0, 0, "1", "Route to Logical Port 1", 1, "2"},
  };
  for (const KeptListCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    host.access.SetText(entry.index, entry.stored);
    host.modified = 0;
    CMiscTabContainer& container = Enter(entry.type);
    CGridControl* grid = nullptr;
    for (CGridControl* candidate : container.GetPage()->Widget()->findChildren<CGridControl*>())
      if (candidate->GetCellIndex(entry.row, entry.column) == entry.index) grid = candidate;
    ASSERT_NE(grid, nullptr);
    CGridComboBox* combo = Cell(*grid, entry.row, entry.column).combo;
    EXPECT_EQ(combo->currentText(), entry.shown);
    combo->setFocus();
    container.Tree()->setFocus();
    EXPECT_EQ(Stored(entry.index), entry.stored);
    combo->setFocus();
    EXPECT_TRUE(container.ValidatePage());
    EXPECT_EQ(Stored(entry.index), entry.stored);
    EXPECT_EQ(host.modified, 0);

    Choose(combo, entry.chosen);
    EXPECT_EQ(Stored(entry.index), entry.storedAs);
  }
}

// The queue time lists its durations by stored position; a value beyond them selects nothing.
TEST_F(MiscTabTest, QueueTimeListsDurations) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "No message queue"}, {"60", "60 seconds"}, {"120", "2 minutes"},
      {"178", "1 hour"},         {"201", "1 day"},     {"202", ""}};
  for (const auto& [stored, text] : cases) {
    host.access.SetText(P(3176), stored);
    CListGrid& grid = *Shown<CParaMiscGatewayMon>(6).Grid(1000);
    const int row = grid.FindRow(P(3176));
    ASSERT_EQ(row, 2);
    CGridComboBox* combo = Cell(grid, row, 0).combo;
    EXPECT_EQ(combo->count(), 202);
    EXPECT_EQ(combo->currentText(), text) << stored;
  }
  CListGrid& grid = *Shown<CParaMiscGatewayMon>(6).Grid(1000);
  CGridComboBox* combo = Cell(grid, 2, 0).combo;
  combo->setCurrentIndex(combo->findText("3 minutes"));
  grid.OnComboChanged(2, 0, combo);
  EXPECT_EQ(Stored(P(3176)), "121");
  EXPECT_EQ(combo->findText("1 minute"), -1);
  EXPECT_EQ(combo->findText("24 hours"), -1);
}

// Dial modes show and store themselves; an unset one (255) shows nothing and is kept.
TEST_F(MiscTabTest, GatewayMonitoringDialModes) {
  host.access.SetText(P(8195, 1, 2), "255");
  host.access.SetText(P(8196, 1, 2), "3");
  auto& page = Shown<CParaMiscGatewayMon>(6);
  EXPECT_EQ(page.Control<QComboBox>(1807)->currentIndex(), -1);
  EXPECT_EQ(page.Control<QComboBox>(1335)->currentText(), "3");
  Choose(page.Control<QComboBox>(1335), 4);
  EXPECT_EQ(Stored(P(8196, 1, 2)), "5");
  EXPECT_EQ(page.Control<QLineEdit>(1332)->maxLength(), 5);
  EXPECT_EQ(page.Control<QLineEdit>(1805)->maxLength(), 24);
  EXPECT_EQ(Stored(P(8195, 1, 2)), "255");
}

struct WordCase {
  const char* typed;
  const char* stored;  // nullptr: refused, the word keeps 0x00AF
};

// Words are typed in hexadecimal; what is not hexadecimal is refused and changes nothing.
TEST_F(MiscTabTest, TranscodingWordsAreHexadecimal) {
  const WordCase cases[] = {
      {"af", "175"}, {" 1F ", "31"},   {"FFFF", "65535"}, {"G1", nullptr},
      {"", nullptr}, {"TBD", nullptr}, {"1 2", nullptr},
  };
  const CParamIndex word(8240, 20);
  for (const WordCase& entry : cases) {
    SCOPED_TRACE(entry.typed);
    host.access.SetText(word, "175");
    auto& page = Shown<CParaMiscSDSTrans>(8);
    CGridControl& grid = *page.Grid();
    ASSERT_EQ(grid.GetCellIndex(2, 3), word);
    CGridEdit* edit = Cell(grid, 2, 3).edit;
    EXPECT_EQ(edit->text(), "00AF");
    edit->setText(entry.typed);
    grid.OnEditChanged(2, 3, edit);
    EXPECT_EQ(Stored(word), entry.stored ? entry.stored : "175");
    EXPECT_EQ(page.IsErrorPending(), entry.stored == nullptr);
    EXPECT_EQ(host.parameterError, entry.stored == nullptr);
    if (!entry.stored) {
      EXPECT_FALSE(host.status.empty());
      EXPECT_FALSE(grid.IsScrollingEnabled());
      page.SetToDefault();
      EXPECT_EQ(Stored(word), "0");
    }
  }
  CGridControl& grid = *Shown<CParaMiscSDSTrans>(8).Grid();
  EXPECT_EQ(grid.GetRowTitle(0), " Word 1 to 8");
  EXPECT_EQ(grid.GetRowTitle(15), " Word 121 to 128");
}

// A word the page itself refuses (no hexadecimal number), left by Tab, and the page made again
// by the program (a radio connected or gone, log-on, the Environment dialog): the new page holds
// the user on it, typed in its cell as before, and the store keeps what it held.
TEST_F(MiscTabTest, ARefusedWordIsHeldAcrossThePageMadeAgain) {
  const CParamIndex word(8240, 20);
  host.access.SetText(word, "175");
  auto& page = Shown<CParaMiscSDSTrans>(8);
  TypeAndLeave(Cell(*page.Grid(), 2, 3).edit, "G1");
  ASSERT_TRUE(page.IsErrorPending());
  for (int again = 0; again < 2; ++again) {
    view.RefreshTab();
    auto* made = dynamic_cast<CParaMiscSDSTrans*>(
        dynamic_cast<CMiscTabContainer*>(view.GetTabWindow())->GetPage());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsErrorPending()) << again;
    int type = 0;
    CGridCellControls* cell = made->Grid()->LogicalToPhysical(2, 3, &type);
    ASSERT_NE(cell, nullptr) << again;
    EXPECT_EQ(cell->edit->text(), "G1") << again;
    EXPECT_EQ(Stored(word), "175") << again;
  }
}

// The text coding scheme shows every value from 128 on as "UNUSED", which stores 255.
TEST_F(MiscTabTest, TextCodingSchemeUnused) {
  const std::pair<const char*, const char*> cases[] = {
      {"200", "UNUSED"}, {"255", "UNUSED"}, {"37", "37"}};
  for (const auto& [stored, text] : cases) {
    host.access.SetText(P(8241), stored);
    auto& page = Shown<CParaMiscSDSTrans>(8);
    EXPECT_EQ(page.Control<QComboBox>(1801)->currentText(), text);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(P(8241)), stored);
  }
  auto& page = Shown<CParaMiscSDSTrans>(8);
  Choose(page.Control<QComboBox>(1801), 128);
  EXPECT_EQ(Stored(P(8241)), "255");
  Choose(page.Control<QComboBox>(1801), 37);
  EXPECT_EQ(Stored(P(8241)), "37");
}

// A source's dial mode shows 4 for a stored 4; it is disabled with its dial string.
TEST_F(MiscTabTest, SdsSourceDialModes) {
  host.access.SetText(P(3676, 2, 2), "4");
  host.store.SetParameterEnabled(P(3676, 3, 1), false);
  auto& page = Shown<CParaMiscSDSSources>(7);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowTitle(0), " 1");
  EXPECT_EQ(grid.GetRowTitle(49), " 50");
  EXPECT_EQ(Cell(grid, 1, 1).combo->currentText(), "4");
  EXPECT_FALSE(Cell(grid, 2, 1).combo->isEnabled());
  EXPECT_FALSE(Cell(grid, 2, 0).edit->isEnabled());
}

// Goto through the form view chooses the tab and page from the rule and focuses the cell.
TEST_F(MiscTabTest, GotoFindsGridCells) {
  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  view.SelectTab(0, false, true);
  navigator.GotoParameter(CParamIndex(8240, 37), false);
  auto* container = dynamic_cast<CMiscTabContainer*>(view.GetTabWindow());
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->GetPageType(), 8);
  CGridControl& words = *dynamic_cast<CParaMiscSDSTrans*>(container->GetPage())->Grid();
  EXPECT_EQ(words.CurrentRow(), 4);
  EXPECT_EQ(words.CurrentColumn(), 4);

  navigator.GotoParameter(CParamIndex(3676, 12, 2), false);
  ASSERT_EQ(container->GetPageType(), 7);
  CGridControl& sources = *dynamic_cast<CParaMiscSDSSources*>(container->GetPage())->Grid();
  EXPECT_EQ(sources.CurrentRow(), 11);
  EXPECT_EQ(sources.CurrentColumn(), 1);
  EXPECT_TRUE(messages.shown.empty());
}

struct VolumeCase {
  int control;
  const char* stored;
  const char* shown;
};

// Some portables list the volumes in decibels, stored as (3 - level) / 3; other radios list the
// rule's choice texts and store the position.
TEST_F(MiscTabTest, AudioLevelsInDecibelsOnSomePortables) {
  const VolumeCase decibels[] = {
      {1038, "1", "0dB"},    {1038, "15", "-42dB"}, {1038, "0", "3dB"}, {1040, "1", "0dB"},
      {1040, "15", "-42dB"}, {1040, "0", "0dB"},    {1041, "16", ""},
  };
  host.SetRadio("AKF", "TS");
  for (const VolumeCase& level : decibels) {
    const CParamIndex index(8000 + 10 * (level.control - 1038));
    host.access.SetText(index, level.stored);
    auto& page = Shown<CParaMiscAudioLevels>(4);
    EXPECT_EQ(page.Control<QComboBox>(level.control)->currentText(), level.shown) << level.stored;
  }
  auto& page = Shown<CParaMiscAudioLevels>(4);
  EXPECT_EQ(page.Control<QComboBox>(1038)->count(), 16);
  EXPECT_EQ(page.Control<QComboBox>(1040)->count(), 15);
  Choose(page.Control<QComboBox>(1040), page.Control<QComboBox>(1040)->findText("-3dB"));
  EXPECT_EQ(Stored(P(8020)), "2");
  Choose(page.Control<QComboBox>(1038), page.Control<QComboBox>(1038)->findText("-3dB"));
  EXPECT_EQ(Stored(P(8000)), "2");

  host.SetRadio("BK1", "TS");
  host.access.SetText(P(8020), "3");
  auto& rules = Shown<CParaMiscAudioLevels>(4);
  EXPECT_EQ(rules.Control<QComboBox>(1040)->currentText(), "Step 3");
  Choose(rules.Control<QComboBox>(1039), 5);
  EXPECT_EQ(Stored(P(8010)), "5");
}

// A level beyond its rule's range is refused with the page's message when the page is left,
// and kept until mended.
TEST_F(MiscTabTest, AnOutOfRangeLevelKeepsThePage) {
  host.access.SetText(P(8040), "9");
  auto& page = Shown<CParaMiscAudioLevels>(4);
  EXPECT_EQ(page.Control<QComboBox>(1042)->currentIndex(), -1);
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_FALSE(host.status.empty());
  EXPECT_EQ(Stored(P(8040)), "9");
  page.SetToDefault();
  EXPECT_EQ(Stored(P(8040)), "0");
  EXPECT_TRUE(page.ValidatePage());
}

}  // namespace
