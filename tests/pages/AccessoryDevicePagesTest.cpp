// The Accessory tab's microphone, vehicle adaptor, headset, RCU, clock and time-stamping pages
// over a default customisation: the gain edits, the radio kind's names, the inactivity and RCU
// time lists, the clock's signed offset and source chain, and the status time-stamp grid.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

#include "AccessoryTabTest.h"
#include "TabViewTest.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageCommands.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "pages/accessory/AccessoryDevicePages.h"

namespace {

using page::P;

class AccessoryDevicePagesTest : public TabViewTest {
 protected:
  // The page on its own, shown and active, so that its edits take and lose the focus.
  template <class Page>
  std::unique_ptr<Page> Open() {
    auto page = std::make_unique<Page>(host);
    page->resize(700, 600);
    page->show();
    QApplication::setActiveWindow(page.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    return page;
  }
  void Store(const CParamIndex& index, const std::string& text) { host.store.SetText(index, text); }
  static CGridCellControls& Cell(CGridControl& grid, int row, int column) {
    grid.SetGridFocus(row, column);
    int type = 0;
    return *grid.LogicalToPhysical(row, column, &type);
  }
  static void TypeInCell(CGridEdit* edit, const QString& text) {
    TypeAndLeave(edit, text);
    QApplication::processEvents();
  }

  MessageRecorder messages;
};

struct GainCase {
  const char* typed;
  const char* stored;  // 7070 afterwards (8 before)
  const char* shown;   // the edit afterwards
  bool refused;
};

// Typed decibels store the step at or below them; anything else, and a number outside the
// range, goes to the rule check as typed and is refused, leaving the stored step as it was.
TEST_F(AccessoryDevicePagesTest, AGainStoresTheStepBelowTheTypedDecibelsOrIsRefused) {
  const GainCase cases[] = {
      {"10", "3", "9", false}, {"30", "10", "30", false}, {"24", "8", "24", false},
      {"1a", "8", "1a", true}, {"", "8", "", true},       {"33", "8", "33", true},
      {"99", "8", "99", true}, {"-3", "8", "-3", true},
  };
  for (const GainCase& gain : cases) {
    SCOPED_TRACE(gain.typed);
    Store(P(7070), "8");
    host.modified = 0;
    host.status.clear();
    auto page = Open<CParaAncillaryRemGeneral>();
    QLineEdit* edit = page->Control<CSpinEdit>(1023)->Edit();
    EXPECT_EQ(edit->text(), "24");
    TypeAndLeave(edit, gain.typed);
    EXPECT_EQ(Stored(P(7070)), gain.stored);
    EXPECT_EQ(edit->text(), gain.shown);
    EXPECT_EQ(page->IsErrorPending(), gain.refused);
    EXPECT_EQ(host.status.empty(), !gain.refused);
    EXPECT_EQ(host.modified > 0, std::string(gain.stored) != "8");
  }
}

// A gain edit of the family, on its page.
struct GainEdit {
  const char* name;
  std::function<std::unique_ptr<CScaledSpinPage>(RuleFilePageHost&)> open;
  int edit;
  int parameter;
};

const GainEdit kGainEdits[] = {
    {"remote mic", [](auto& h) { return std::make_unique<CParaAncillaryRemGeneral>(h); }, 1023,
     7070},
    {"covert mic", [](auto& h) { return std::make_unique<CParaAncillaryRemGeneral>(h); }, 1027,
     7350},
    {"vehicle adaptor", [](auto& h) { return std::make_unique<CParaAncillaryVehicleADaptor>(h); },
     1027, 7150},
    {"fist mic", [](auto& h) { return std::make_unique<CParaAncillaryVehicleADaptor>(h); }, 1028,
     7145},
    {"headset", [](auto& h) { return std::make_unique<CParaAncillaryHeadset>(h); }, 1028, 7230},
};

// Every gain edit's up arrow raises the gain by one step; a typed value is committed first and
// the step starts from it; the stepped value waits in the edit until it is left.
TEST_F(AccessoryDevicePagesTest, TheUpArrowRaisesEveryGainFromATypedValue) {
  host.SetRadio("BK6", "TS");  // a radio that shows every one of them
  for (const GainEdit& gain : kGainEdits) {
    SCOPED_TRACE(gain.name);
    Store(P(gain.parameter), "1");
    std::unique_ptr<CScaledSpinPage> page = gain.open(host);
    page->show();
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    auto* spin = page->Control<CSpinEdit>(gain.edit);
    ASSERT_NE(spin, nullptr);
    spin->Edit()->setFocus();
    spin->Edit()->selectAll();
    QTest::keyClicks(spin->Edit(), "7");
    spin->Step(1);
    EXPECT_EQ(Stored(P(gain.parameter)), "2");  // 7 dB typed: step 2
    EXPECT_EQ(spin->Edit()->text(), "9");
    spin->Step(1);
    EXPECT_EQ(spin->Edit()->text(), "12");
    for (int step = 0; step < 8; ++step) spin->Step(1);  // never above the range's top
    EXPECT_EQ(spin->Edit()->text(), "30");
    spin->Edit()->clearFocus();
    EXPECT_EQ(Stored(P(gain.parameter)), "10");
  }
}

// A gain takes no sign: a negative one goes to the rule check as typed and is refused, never
// turned into 0 dB.
TEST_F(AccessoryDevicePagesTest, EveryGainRefusesASign) {
  host.SetRadio("BK6", "TS");
  for (const GainEdit& gain : kGainEdits) {
    for (const char* typed : {"-1", "-2"}) {
      SCOPED_TRACE(std::string(gain.name) + " " + typed);
      Store(P(gain.parameter), "2");
      host.status.clear();
      std::unique_ptr<CScaledSpinPage> page = gain.open(host);
      page->show();
      QApplication::setActiveWindow(page.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
      TypeAndLeave(page->Control<CSpinEdit>(gain.edit)->Edit(), typed);
      EXPECT_EQ(Stored(P(gain.parameter)), "2");
      EXPECT_TRUE(page->IsErrorPending());
      EXPECT_FALSE(host.status.empty());
    }
  }
}

// A mobile's accessory microphone is its MRM and its vehicle adaptor a mobile handset; other
// radios have an RSM and a vehicle adaptor. Every later message uses the new names.
TEST_F(AccessoryDevicePagesTest, TheRadioKindNamesTheGains) {
  host.SetRadio("BK6", "TS");
  auto remote = Open<CParaAncillaryRemGeneral>();
  EXPECT_EQ(remote->Caption(remote->Control(1023))->text(), "Accessory Gain Setting (+ve dB)");
  EXPECT_EQ(host.access.GetName(P(7070)), "MRM Gain Setting");
  auto vehicle = Open<CParaAncillaryVehicleADaptor>();
  EXPECT_EQ(vehicle->Caption(vehicle->Control(1027))->text(),
            "Mobile Handset Microphone Gain Setting (+ve dB)");
  EXPECT_EQ(host.access.GetName(P(7150)), "MH Microphone Gain Setting");
  EXPECT_EQ(qobject_cast<QGroupBox*>(vehicle->Grid(1000)->parentWidget())->title(), "");

  host.SetRadio("AK5", "TS");
  remote = Open<CParaAncillaryRemGeneral>();
  EXPECT_EQ(remote->Caption(remote->Control(1023))->text(), "Remote Mic Gain Setting (+ve dB)");
  EXPECT_EQ(host.access.GetName(P(7070)), "RSM Gain Setting");
  vehicle = Open<CParaAncillaryVehicleADaptor>();
  EXPECT_EQ(host.access.GetName(P(7150)), "VA Microphone Gain Setting");
  EXPECT_EQ(qobject_cast<QGroupBox*>(vehicle->Grid(1000)->parentWidget())->title(),
            "Vehicle Adaptor");
}

// A switch stores 0 for its "off" text and 1 for its "on" text, whatever words the rule uses.
TEST_F(AccessoryDevicePagesTest, TheSwitchesStoreTheirOffAndOnTexts) {
  host.SetRadio("AK1", "TS");  // a portable with every switch
  auto page = Open<CParaAncillaryRemGeneral>();
  CListGrid& grid = *page->Grid(1021);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    QComboBox* combo = Cell(grid, row, 0).combo;
    ASSERT_EQ(combo->count(), 2);
    Choose(combo, 1);
    EXPECT_EQ(Stored(grid.GetIndex(row)), "1");
    Choose(Cell(grid, row, 0).combo, 0);
    EXPECT_EQ(Stored(grid.GetIndex(row)), "0");
  }
  EXPECT_EQ(Cell(grid, 2, 0).combo->itemText(1), "INVERTED");
}

// The inactivity timer lists no timeout (255), the ignition (0) and 6 to 1440 minutes (1 to
// 240), and stores each item's value back.
TEST_F(AccessoryDevicePagesTest, TheInactivityTimerMapsItsItemsToTheStoredValues) {
  const struct {
    const char* stored;
    int position;
    const char* text;
  } cases[] = {
      {"255", 0, "No inactivity timeout"},
      {"0", 1, "Radio switches off with vechicle ignition"},
      {"1", 2, "6 minutes inactivity before switch off"},
      {"240", 241, "1440 minutes inactivity before switch off"},
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.stored);
    Store(P(3679), item.stored);
    auto page = Open<CParaAncillaryVehicleADaptor>();
    auto* combo = page->Control<QComboBox>(1169);
    EXPECT_EQ(combo->count(), 242);
    EXPECT_EQ(combo->currentIndex(), item.position);
    EXPECT_EQ(combo->currentText(), item.text);
    Store(P(3679), "100");
    Choose(combo, item.position);
    EXPECT_EQ(Stored(P(3679)), item.stored);
  }
  auto page = Open<CParaAncillaryVehicleADaptor>();
  EXPECT_EQ(page->Grid(1000)->GetMaxRow(), 8);
  EXPECT_EQ(page->Grid(1000)->GetIndex(7), P(3453));
}

// Opening the headset page checks the stored gain without changing it: a value the rule refuses
// is reported and kept.
TEST_F(AccessoryDevicePagesTest, OpeningTheHeadsetPageWritesNothing) {
  host.SetRadio("BK6", "TS");
  Store(P(7230), "200");
  auto page = Open<CParaAncillaryHeadset>();
  EXPECT_EQ(Stored(P(7230)), "200");
  EXPECT_EQ(host.modified, 0);
  EXPECT_TRUE(page->IsErrorPending());
  EXPECT_FALSE(host.status.empty());
  EXPECT_EQ(page->Control<CSpinEdit>(1028)->Edit()->text(), "600");
}

// The key times list 0.3 to 5.0 seconds and the switch-off time "not supported" and 0.1 to 5.0
// seconds, each stored in tenths.
TEST_F(AccessoryDevicePagesTest, TheRcuTimesAreListedInTenthsOfASecond) {
  Store(P(7359), "0");
  Store(P(3475), "3");
  Store(P(7357), "50");
  auto page = Open<CParaAncillaryRcu>();
  CListGrid& grid = *page->Grid(1778);
  QComboBox* switchOff = Cell(grid, grid.FindRow(P(7359)), 0).combo;
  EXPECT_EQ(switchOff->count(), 51);
  EXPECT_EQ(switchOff->currentText(), "Switching off not supported");
  Choose(switchOff, 5);
  EXPECT_EQ(Stored(P(7359)), "5");
  EXPECT_EQ(Cell(grid, grid.FindRow(P(7359)), 0).combo->currentText(), "0.5 seconds");

  QComboBox* repeat = Cell(grid, grid.FindRow(P(3475)), 0).combo;
  EXPECT_EQ(repeat->count(), 48);
  EXPECT_EQ(repeat->currentIndex(), 0);
  EXPECT_EQ(repeat->currentText(), "0.3 seconds");
  Choose(repeat, 47);
  EXPECT_EQ(Stored(P(3475)), "50");
  EXPECT_EQ(Cell(grid, grid.FindRow(P(7357)), 0).combo->currentText(), "5.0 seconds");

  // Every parameter shown: ten rows at a time and a scroll bar.
  EXPECT_EQ(grid.GetMaxRow(), 26);
  EXPECT_TRUE(grid.VerticalBar()->isVisible());
}

struct OffsetCase {
  const char* typed;
  const char* magnitude;  // 3649 afterwards (15 before)
  const char* positive;   // 3645 afterwards (1 before)
  bool refused;
};

// The offset's edit takes a signed number: the magnitude is committed, and the sign is written
// only once the magnitude is stored, marking the document like any change. Zero has no sign.
TEST_F(AccessoryDevicePagesTest, TheClockOffsetStoresItsSignAfterTheMagnitude) {
  const OffsetCase cases[] = {
      {"-15", "15", "0", false}, {"15", "15", "1", false},  {"0", "0", "1", false},
      {"-20", "20", "0", false}, {"-900", "15", "1", true}, {"-x", "15", "1", true},
  };
  for (const OffsetCase& offset : cases) {
    SCOPED_TRACE(offset.typed);
    Store(P(3649), "15");
    Store(P(3645), "1");
    host.modified = 0;
    auto page = Open<CParaAncillaryRTC>();
    CListGrid& timers = *page->Grid(1779);
    CGridCellControls& cell = Cell(timers, timers.FindRow(P(3649)), 0);
    EXPECT_EQ(cell.edit->text(), "15");
    TypeInCell(cell.edit, offset.typed);
    EXPECT_EQ(Stored(P(3649)), offset.magnitude);
    EXPECT_EQ(Stored(P(3645)), offset.positive);
    EXPECT_EQ(page->IsErrorPending(), offset.refused);
    // A change of the sign alone marks the document too.
    EXPECT_EQ(host.modified > 0,
              std::string(offset.magnitude) != "15" || std::string(offset.positive) != "1");
  }
}

// A negative offset shows with its minus sign, and the buttons step through zero.
TEST_F(AccessoryDevicePagesTest, ANegativeOffsetShowsAndStepsWithItsSign) {
  Store(P(3649), "1");
  Store(P(3645), "0");
  auto page = Open<CParaAncillaryRTC>();
  CListGrid& timers = *page->Grid(1779);
  const int row = timers.FindRow(P(3649));
  CGridCellControls& cell = Cell(timers, row, 0);
  EXPECT_EQ(cell.edit->text(), "-1");
  EXPECT_EQ(cell.spin->Position(), -1);
  cell.spin->Step(1);
  EXPECT_EQ(Stored(P(3649)), "0");
  EXPECT_EQ(Stored(P(3645)), "0");  // zero keeps the sign it had
  Cell(timers, row, 0).spin->Step(1);
  EXPECT_EQ(Stored(P(3649)), "1");
  EXPECT_EQ(Stored(P(3645)), "1");
  EXPECT_EQ(Cell(timers, row, 0).edit->text(), "1");
}

// Each time-server source may be set only while those before it are: clearing one clears those
// after it, and one set after a cleared one goes back to 0. The resets mark the document.
TEST_F(AccessoryDevicePagesTest, TheTimeServerSourcesStayInOrder) {
  Store(P(3642, 1), "1");
  Store(P(3642, 2), "2");
  Store(P(3642, 3), "3");
  auto page = Open<CParaAncillaryRTC>();
  CListGrid& settings = *page->Grid(1778);
  Choose(Cell(settings, settings.FindRow(P(3642, 1)), 0).combo, 0);
  QApplication::processEvents();  // the list shows the resets
  EXPECT_EQ(Stored(P(3642, 1)), "0");
  EXPECT_EQ(Stored(P(3642, 2)), "0");
  EXPECT_EQ(Stored(P(3642, 3)), "0");
  EXPECT_EQ(Cell(settings, settings.FindRow(P(3642, 3)), 0).combo->currentIndex(), 0);

  Store(P(3642, 1), "1");
  host.modified = 0;
  Choose(Cell(settings, settings.FindRow(P(3642, 3)), 0).combo, 2);
  EXPECT_EQ(Stored(P(3642, 3)), "0");
  EXPECT_GT(host.modified, 0);
  Choose(Cell(settings, settings.FindRow(P(3642, 2)), 0).combo, 2);
  EXPECT_EQ(Stored(P(3642, 2)), "2");

  Store(P(3644), "2");
  page = Open<CParaAncillaryRTC>();
  QComboBox* format = Cell(*page->Grid(1778), page->Grid(1778)->FindRow(P(3644)), 0).combo;
  EXPECT_EQ(format->currentText(), "YYYY.MM.DD");
  Choose(format, 2);
  EXPECT_EQ(Stored(P(3644)), "3");
}

// The time-stamp choices can be made only while the menu lists the status subject menu before
// its end mark; the status texts, numbers and check boxes are never editable here.
TEST_F(AccessoryDevicePagesTest, TheStatusTimeStampsNeedTheStatusSubjectMenu) {
  const struct {
    const char* name;
    std::vector<const char*> menus;
    bool enabled;
  } cases[] = {
      {"ended before it", {"4", "2", "255", "1"}, false},
      {"listed", {"3", "1", "255"}, true},
      {"absent", {"3", "4"}, false},
  };
  host.SetRadio("BK6", "TS");  // a radio that stamps status messages
  Store(P(3125, 2), "32770");  // a status in use
  for (const auto& menu : cases) {
    SCOPED_TRACE(menu.name);
    // The same menu in the subject menus (from 0) and the older status menus (from 1).
    const int entries = static_cast<int>(menu.menus.size());
    for (int element = 0; element <= 9; ++element)
      Store(P(3011, element), element < entries ? menu.menus[element] : "0");
    for (int element = 1; element <= 6; ++element)
      Store(P(3010, element), element <= entries ? menu.menus[element - 1] : "0");
    auto page = Open<CParaAncillaryTimeStamp>();
    CGridControl& grid = *page->Grid(1);
    CGridCellControls& cell = Cell(grid, 0, 3);
    EXPECT_EQ(cell.combo->isEnabled(), menu.enabled);
    for (int column = 0; column < 3; ++column)
      EXPECT_FALSE(grid.IsCellEnabled(0, column)) << column;
  }
}

// A time stamp its rule refuses (a file's, say) in a row whose choice the page does not offer, as
// the menu lacks the status subject menu, is set to its default on this page: it need not be
// mended on the Menu tab.
TEST_F(AccessoryDevicePagesTest, ARefusedTimeStampIsSetToItsDefaultWhereItIsShown) {
  host.SetRadio("BK6", "TS");
  Store(P(3125, 5), "32770");  // status 5 in use; the menus hold no subject menu by default
  Store(P(8141, 5), "7");
  auto page = Open<CParaAncillaryTimeStamp>();
  ASSERT_TRUE(page->GotoParameter(P(8141, 5)));
  EXPECT_FALSE(page->Grid(1)->IsCellEnabled(3, 3));
  host.parameterError = true;  // the validation pass stopped on it
  page->SetToDefault();
  EXPECT_EQ(Stored(P(8141, 5)), "0");
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(Cell(*page->Grid(1), 3, 3).combo->currentText(), "DISABLED");
}

// Rows show the elements after the list's first, titled 01 to 99; goto finds a time stamp's
// combo, and the status texts stay the Menu tab's parameters.
TEST_F(AccessoryDevicePagesTest, TheStatusGridShowsElementsTwoToOneHundred) {
  host.SetRadio("BK6", "TS");
  Store(P(3120, 2), "Arrived");
  Store(P(3125, 2), "32770");
  Store(P(8141, 2), "1");
  Store(P(3125, 7), "32775");
  Store(P(3011, 0), "1");  // the status subject menu, so that the choices take the focus
  Store(P(3010, 1), "1");
  auto page = Open<CParaAncillaryTimeStamp>();
  CGridControl& grid = *page->Grid(1);
  EXPECT_EQ(grid.GetMaxRow(), 99);
  EXPECT_EQ(grid.GetRowTitle(0), "     01");
  EXPECT_EQ(grid.GetRowTitle(98), "     99");
  EXPECT_EQ(grid.GetCellIndex(98, 3), P(8141, 100));
  CGridCellControls& first = Cell(grid, 0, 1);
  EXPECT_EQ(first.edit->text(), "Arrived");
  EXPECT_EQ(Cell(grid, 0, 2).edit->text(), "32770");
  EXPECT_EQ(Cell(grid, 0, 3).combo->currentIndex(), 1);

  EXPECT_TRUE(page->GotoParameter(P(8141, 7)));
  EXPECT_EQ(grid.CurrentRow(), 5);
  EXPECT_EQ(grid.CurrentColumn(), 3);
  for (const CParameterDlg::Shown& shown : page->ShownParameters()) {
    EXPECT_NE(shown.index.GetIndex(), 3120);
    EXPECT_NE(shown.index.GetIndex(), 3125);
  }
}

// In the tab, each page is shown by its type and a goto finds every parameter it shows, and
// visiting them writes nothing; View > Accessory > Time Stamping opens that page.
TEST_F(AccessoryTabTest, EveryAccessoryPageIsReachedByTypeAndGoto) {
  for (const char* productType : {"BK6", "AK5", "BK1"}) {
    SCOPED_TRACE(productType);
    host.store.SetText(CParamIndex(901, 1), productType);
    host.modified = 0;
    EXPECT_EQ(VisitEveryPage(kAccessoryTab, 19), std::vector<int>({12}));  // the folder
    EXPECT_EQ(host.modified, 0);
  }

  Enter("BK6", 1);
  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  CPageCommands commands(view, navigator,
                         [](int, const std::function<void()>& command) { command(); });
  EXPECT_TRUE(commands.Execute(40157));
  auto& container = *dynamic_cast<CAccessoryTabContainer*>(view.GetTabWindow());
  EXPECT_EQ(container.GetPageType(), 17);
  EXPECT_NE(dynamic_cast<CParaAncillaryTimeStamp*>(container.GetPage()), nullptr);
}

}  // namespace
