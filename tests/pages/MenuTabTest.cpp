// The Menu tab in a form view over a default customisation: the packed subject-menu list, the
// subject test of the subject-menu pages and the directory's row switches.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/CyrillicEdit.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGrid.h"
#include "model/FreeDirectoryEntry.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/MenuTabContainer.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kDirectoryType = 2, kMessageType = 5, kCallHistoryType = 6, kGeneralType = 7,
              kNetworkType = 8;

class MenuTabTest : public TabViewTest {
 protected:
  explicit MenuTabTest(int accessLevel = 3) : TabViewTest(accessLevel) {}
  void SetUp() override {
    RememberedPage(kMenuTab) = {};
    TabViewTest::SetUp();
  }
  CMenuTabContainer& Container() { return *dynamic_cast<CMenuTabContainer*>(view.GetTabWindow()); }
  template <class Page>
  Page& Shown(int type) {
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kMenuTab, false, true);
    bool outOfRange = false;
    EXPECT_TRUE(Container().SelectPage(type, &outOfRange));
    return *dynamic_cast<Page*>(Container().GetPage());
  }
  // The subject-menu list 3011 from position 0; the rest NONE.
  void SetSubjects(const std::vector<int>& codes) {
    for (int position = 0; position <= 9; ++position)
      host.access.SetText(CParamIndex(3011, position),
                          std::to_string(position < static_cast<int>(codes.size())
                                             ? codes[static_cast<std::size_t>(position)]
                                             : 255));
  }
  std::vector<std::string> StoredSubjects() {
    std::vector<std::string> codes;
    for (int position = 0; position <= 9; ++position)
      codes.push_back(Stored(CParamIndex(3011, position)));
    return codes;
  }
  static void Choose(QComboBox* combo, const QString& text) {
    const int item = combo->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }
  static CGridComboBox* ComboAt(CGridControl& grid, int row, int column) {
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(row, column, &type);
    return cell ? cell->combo : nullptr;
  }
  static CGridEdit* EditAt(CGridControl& grid, int row, int column) {
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(row, column, &type);
    return cell ? cell->edit : nullptr;
  }
};

// A subject chosen below a NONE is undone; NONE clears every position below it.
TEST_F(MenuTabTest, TheSubjectListStaysPackedBehindItsFirstNone) {
  SetSubjects({0, 1});
  auto& page = Shown<CParaFileGeneralNew>(kGeneralType);
  CGridControl& grid = *page.Grid();
  Choose(ComboAt(grid, 4, 0), "MESSAGE");
  EXPECT_EQ(Stored(CParamIndex(3011, 4)), "255");
  EXPECT_EQ(ComboAt(grid, 4, 0)->currentText(), "NONE");
  Choose(ComboAt(grid, 2, 0), "MESSAGE");
  Choose(ComboAt(grid, 3, 0), "FOLDERS");
  EXPECT_EQ(StoredSubjects(), (std::vector<std::string>{"0", "1", "2", "8", "255", "255", "255",
                                                        "255", "255", "255"}));
  Choose(ComboAt(grid, 1, 0), "NONE");
  EXPECT_EQ(StoredSubjects(), (std::vector<std::string>{"0", "255", "255", "255", "255", "255",
                                                        "255", "255", "255", "255"}));
  EXPECT_EQ(ComboAt(grid, 3, 0)->currentText(), "NONE");
  EXPECT_GT(host.modified, 0);
}

// Each subject page's main controls against the list: offered first, after a NONE, or not at
// all before the list's end.
TEST_F(MenuTabTest, SubjectPagesOfferTheirControlsOnlyWhileTheListOffersTheSubject) {
  struct Case {
    std::vector<int> list;
    bool message, callHistory, network, directoryHeader, directoryGrid;
  };
  const Case cases[] = {
      {{2, 3, 6, 0}, true, true, true, true, true},
      {{1}, false, false, false, false, false},
      {{1, 255, 2, 3, 6, 0}, false, false, false, false, false},
      {{1, 4, 5, 7, 8, 8, 8, 8, 8, 8}, true, true, true, true, false},  // neither NONE nor subject
  };
  // Entry 1 in use, so that its cells follow the list alone.
  host.access.SetText(CParamIndex(3107, 1, 1), "12345");
  for (const Case& c : cases) {
    SetSubjects(c.list);
    SCOPED_TRACE(c.list.size());
    auto& messages = Shown<CParaFileMessages>(kMessageType);
    EXPECT_EQ(messages.Control(1024)->isEnabled(), c.message);
    EXPECT_EQ(messages.Control(1334)->isEnabled(), c.message);
    EXPECT_TRUE(messages.Control(1046)->isEnabled());  // reports do not follow the list
    EXPECT_EQ(Shown<CParaFileCallHistory>(kCallHistoryType).Control(1025)->isEnabled(),
              c.callHistory);
    EXPECT_EQ(Shown<CParaFileNetwork>(kNetworkType).Control(1407)->isEnabled(), c.network);
    auto& directory = Shown<CParaFileDirectory>(kDirectoryType);
    EXPECT_EQ(directory.Control(1020)->isEnabled(), c.directoryHeader);
    EXPECT_EQ(EditAt(*directory.Grid(), 0, 0)->isEnabled(), c.directoryGrid);
  }
}

// The row switch takes an entry into use and out of use; while the directory is not offered
// it shows clear and changes nothing, whatever the entry holds.
TEST_F(MenuTabTest, TheDirectorySwitchActsOnlyWhileTheDirectoryIsOffered) {
  host.access.SetText(CParamIndex(3107, 1, 1), "12345");
  host.access.SetText(CParamIndex(3100, 1), "Base");
  host.access.SetText(CParamIndex(3107, 2, 1), kFreeDirectoryEntry);
  SetSubjects({1});
  auto& absent = Shown<CParaFileDirectory>(kDirectoryType);
  EXPECT_FALSE(absent.Grid()->RowCheck(0)->isChecked());
  absent.Grid()->OnRowButtonClicked(0);
  EXPECT_EQ(Stored(CParamIndex(3107, 1, 1)), "12345");
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "Base");
  EXPECT_EQ(host.modified, 0);

  SetSubjects({0});
  auto& page = Shown<CParaFileDirectory>(kDirectoryType);
  CGridControl& grid = *page.Grid();
  EXPECT_TRUE(grid.RowCheck(0)->isChecked());
  EXPECT_FALSE(grid.RowCheck(1)->isChecked());
  EXPECT_FALSE(EditAt(grid, 1, 0)->isEnabled());
  grid.OnRowButtonClicked(1);
  EXPECT_EQ(Stored(CParamIndex(3107, 2, 1)), "");
  EXPECT_EQ(Stored(CParamIndex(3107, 2, 2)), "1");
  EXPECT_TRUE(EditAt(grid, 1, 0)->isEnabled());
  grid.OnRowButtonClicked(0);
  EXPECT_EQ(Stored(CParamIndex(3107, 1, 1)), kFreeDirectoryEntry);
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "");
  EXPECT_FALSE(grid.RowCheck(0)->isChecked());
}

// A free directory entry's cells show nothing (not its free marker as text), and the column
// of the row switches of both subject grids is headed "Enable".
TEST_F(MenuTabTest, FreeEntriesLookEmptyUnderTheEnableHeading) {
  SetSubjects({0, 1});
  host.access.SetText(CParamIndex(3107, 2, 1), "12345");
  host.access.SetText(CParamIndex(3100, 2), "Base");
  host.access.SetText(CParamIndex(3107, 2, 2), "3");
  host.access.SetText(CParamIndex(3100, 1), "Gone");  // kept, though a free entry shows none
  auto& page = Shown<CParaFileDirectory>(kDirectoryType);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(EditAt(grid, 1, 1)->text(), "12345");
  EXPECT_EQ(ComboAt(grid, 1, 2)->currentText(), "3");
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(EditAt(grid, row, 0)->text(), "");
    EXPECT_EQ(EditAt(grid, row, 1)->text(), "");
    EXPECT_EQ(ComboAt(grid, row, 2)->currentIndex(), -1);
  }
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(CParamIndex(3100, 1)), "Gone");
  EXPECT_EQ(host.modified, 0);

  auto* heading = page.Control<QLabel>(1395);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "Enable");
  EXPECT_TRUE(heading->isVisible());
  auto& status = Shown<CParaFileStatus>(3);
  ASSERT_NE(status.Control<QLabel>(1395), nullptr);
  EXPECT_TRUE(status.Control<QLabel>(1395)->isVisible());
}

// Set to Default gives the refused value its default and touches nothing else of the entry.
TEST_F(MenuTabTest, SetToDefaultOnAMenuTextKeepsTheEntry) {
  SetSubjects({0});
  host.access.SetText(CParamIndex(3107, 3, 1), "999");
  host.access.SetText(CParamIndex(3107, 3, 2), "4");
  auto& page = Shown<CParaFileDirectory>(kDirectoryType);
  CGridEdit* text = EditAt(*page.Grid(), 2, 0);
  text->setFocus();
  text->setMaxLength(32);
  text->setText(QString(20, 'x'));  // longer than a menu text may be
  text->setModified(true);
  text->clearFocus();
  ASSERT_TRUE(page.IsErrorPending());
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Stored(CParamIndex(3100, 3)), "");
  EXPECT_EQ(Stored(CParamIndex(3107, 3, 1)), "999");
  EXPECT_EQ(Stored(CParamIndex(3107, 3, 2)), "4");
}

// Set to Default on refused dialled digits writes nothing: the entry keeps its digits and the
// cell shows them again.
TEST_F(MenuTabTest, SetToDefaultOnRefusedDialledDigitsKeepsTheStoredDigits) {
  SetSubjects({0});
  host.access.SetText(CParamIndex(3107, 3, 1), "999");
  auto& page = Shown<CParaFileDirectory>(kDirectoryType);
  CGridEdit* digits = EditAt(*page.Grid(), 2, 1);
  digits->setFocus();
  digits->setMaxLength(32);
  digits->setText(QString(30, '1'));  // longer than dialled digits may be
  digits->setModified(true);
  digits->clearFocus();
  ASSERT_TRUE(page.IsErrorPending());
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Stored(CParamIndex(3107, 3, 1)), "999");
  EXPECT_EQ(EditAt(*page.Grid(), 2, 1)->text(), "999");
  EXPECT_EQ(host.modified, 0);
}

// Dialled digits a file brings that their rule refuses are mended by Set to Default whether or not
// the subject menu offers the directory (the blank customisation offers none), at every access
// level, and the entry stays in use: digits too long are cut to the 24 the radio takes, letters
// the radio cannot show leave no number. Either is told.
class RefusedDialledDigitsTest : public MenuTabTest, public ::testing::WithParamInterface<int> {
 protected:
  RefusedDialledDigitsTest() : MenuTabTest(GetParam()) {}
};

TEST_P(RefusedDialledDigitsTest, AreMendedBySetToDefaultAndTold) {
  const std::string cyrillic = "\xC6\xC6\xC6" + std::string(21, '1');  // ЖЖЖ and digits, 24
  struct Case {
    int characterSet;
    std::string loaded;
    const char* mended;
    const char* told;
  };
  const Case cases[] = {
      {5, cyrillic + "1", "", "Dialled digits emptied; the entry stays in use"},
      {26, cyrillic, "", "Dialled digits emptied; the entry stays in use"},
      {5, std::string(25, '7'), "777777777777777777777777", "Dialled digits cut to 24 characters"},
  };
  const CParamIndex digits(3107, 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.characterSet) + " \"" + c.loaded + "\"");
    SetSubjects({});
    host.store.SetText(CParamIndex(8301), std::to_string(c.characterSet));
    SetRawText(host.store, digits, c.loaded);
    std::string refusal;
    ASSERT_FALSE(host.access.Validate(digits, c.loaded, refusal) && c.loaded.size() <= 24);
    auto& page = Shown<CParaFileDirectory>(kDirectoryType);
    ASSERT_TRUE(page.GotoParameter(digits));
    host.UserActs();
    page.SetToDefault();
    EXPECT_EQ(Stored(digits), c.mended);
    EXPECT_EQ(host.status, "Param 3107[1][1]: " + std::string(c.told));
    EXPECT_FALSE(page.IsErrorPending());
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_TRUE(host.access.Validate(digits, Stored(digits), refusal)) << refusal;
    host.UserActs();
  }
}

// The levels users log on at: Field/Dealer, Service and Engineering.
INSTANTIATE_TEST_SUITE_P(AccessLevels, RefusedDialledDigitsTest, ::testing::Values(1, 2, 3));

// Set to Default on a subject the menu repeats takes the later one out of the menu, so that the
// subjects keep their order, and moves the subjects after it up, saying so; none of them is lost,
// then or at the next choice, which packs the list behind its first NONE.
TEST_F(MenuTabTest, SetToDefaultTakesARepeatedSubjectOutOfTheMenu) {
  SetSubjects({0, 1, 1, 2, 3});
  auto& page = Shown<CParaFileGeneralNew>(kGeneralType);
  ASSERT_TRUE(page.GotoParameter(CParamIndex(3011, 1)));
  host.UserActs();
  page.SetToDefault();
  const std::vector<std::string> closedUp = {"0",   "1",   "2",   "3",   "255",
                                             "255", "255", "255", "255", "255"};
  EXPECT_EQ(StoredSubjects(), closedUp);
  EXPECT_EQ(host.status,
            "Param 3011[2]: STATUS repeated subject menu entry 1: the later one taken out of the "
            "list; the entries after it moved up");
  EXPECT_EQ(ComboAt(*page.Grid(), 2, 0)->currentText(), "MESSAGE");
  Choose(ComboAt(*page.Grid(), 6, 0), "FOLDERS");
  EXPECT_EQ(StoredSubjects(), closedUp);
}

TEST_F(MenuTabTest, TheTreeStepsByTypeWithAnEmptyPageEleven) {
  Shown<CParaFileNetwork>(kNetworkType);
  bool outOfRange = false;
  ASSERT_TRUE(Container().SelectPage(10, &outOfRange));
  ASSERT_TRUE(Container().NextPage(&outOfRange));
  EXPECT_EQ(Container().GetPageType(), 11);
  EXPECT_EQ(Container().HelpDialogId(), CMenuTabContainer::kDialogId);
  ASSERT_TRUE(Container().NextPage(&outOfRange));
  EXPECT_FALSE(Container().NextPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
}

// A status number of 0 takes its entry and every later one out of use; the box of an entry
// out of use takes it into use with a number of its own.
TEST_F(MenuTabTest, AStatusNumberOfZeroEndsTheStatusList) {
  SetSubjects({1});
  for (int entry = 2; entry <= 12; ++entry) {
    host.access.SetText(CParamIndex(3125, entry), std::to_string(32768 + entry));
    host.access.SetText(CParamIndex(3120, entry), "S" + std::to_string(entry));
  }
  auto& page = Shown<CParaFileStatus>(3);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowTitle(0), "     01");
  grid.SetGridFocus(8, 1);
  CGridEdit* number = EditAt(grid, 8, 1);  // entry 10
  ASSERT_NE(number, nullptr);
  number->setFocus();
  number->setText("0");
  number->setModified(true);
  number->clearFocus();
  EXPECT_EQ(Stored(CParamIndex(3125, 9)), "32777");
  EXPECT_EQ(Stored(CParamIndex(3120, 9)), "S9");
  for (int entry : {10, 11, 12}) {
    EXPECT_EQ(Stored(CParamIndex(3125, entry)), "0") << entry;
    EXPECT_EQ(Stored(CParamIndex(3120, entry)), "") << entry;
  }
  grid.OnRowButtonClickedAt(20);  // entry 22, out of use
  EXPECT_EQ(Stored(CParamIndex(3125, 22)), "32768");
  EXPECT_EQ(grid.GetRowCheckText(20), "1");

  SetSubjects({0});
  auto& absent = Shown<CParaFileStatus>(3);
  absent.Grid()->OnRowButtonClickedAt(0);  // entry 2, in use, shown clear
  EXPECT_EQ(Stored(CParamIndex(3125, 2)), "32770");
  EXPECT_EQ(absent.Grid()->GetRowCheckText(0), "0");
}

// Set to Default on a refused status number keeps the entry in use and every entry after it,
// with their texts: the entry takes the number a ticked row takes, where the rule's default (0)
// would have ended the list there and lost the entries after it.
TEST_F(MenuTabTest, SetToDefaultOnAStatusNumberKeepsTheList) {
  SetSubjects({1});
  for (int entry = 2; entry <= 5; ++entry) {
    host.access.SetText(CParamIndex(3125, entry), std::to_string(32768 + entry));
    host.access.SetText(CParamIndex(3120, entry), "S" + std::to_string(entry));
  }
  auto& page = Shown<CParaFileStatus>(3);
  CGridEdit* number = EditAt(*page.Grid(), 0, 1);  // row 01, entry 2
  number->setFocus();
  number->setText("12a4");
  number->setModified(true);
  number->clearFocus();
  ASSERT_TRUE(page.IsErrorPending());
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  for (int entry = 2; entry <= 5; ++entry) {
    EXPECT_EQ(Stored(CParamIndex(3125, entry)), std::to_string(entry == 2 ? 32768 : 32768 + entry));
    EXPECT_EQ(Stored(CParamIndex(3120, entry)), "S" + std::to_string(entry)) << entry;
    EXPECT_EQ(page.Grid()->GetRowCheckText(entry - 2), "1") << entry;
  }
  EXPECT_EQ(host.status, "Param 3125[2]: Set to 32768 to keep status 1 in use");
  EXPECT_GT(host.modified, 0);
  EXPECT_TRUE(page.ValidatePage());
}

// A status number refused as it is typed, not yet left, holds the grid's window whatever moves
// the bar: an arrow, a click in the trough, a key that goes to an end, the thumb dragged and let
// go. The number stays typed in its cell, to be mended there.
TEST_F(MenuTabTest, EveryMoveOfTheBarStopsOnARefusedStatusNumber) {
  SetSubjects({1});
  for (int entry = 2; entry <= 30; ++entry)
    host.access.SetText(CParamIndex(3125, entry), std::to_string(32768 + entry));
  const std::function<void(QScrollBar&)> moves[] = {
      [](QScrollBar& bar) { bar.triggerAction(QAbstractSlider::SliderSingleStepAdd); },
      [](QScrollBar& bar) { bar.triggerAction(QAbstractSlider::SliderPageStepAdd); },
      [](QScrollBar& bar) { bar.triggerAction(QAbstractSlider::SliderToMaximum); },
      [](QScrollBar& bar) {
        bar.setSliderDown(true);
        bar.setSliderPosition(10);
        bar.setSliderDown(false);
      }};
  for (std::size_t move = 0; move < std::size(moves); ++move) {
    auto& page = Shown<CParaFileStatus>(3);
    CGridControl& grid = *page.Grid();
    QScrollBar* bar = nullptr;
    for (QScrollBar* child : grid.findChildren<QScrollBar*>())
      if (child->orientation() == Qt::Vertical) bar = child;
    ASSERT_NE(bar, nullptr);
    CGridEdit* number = EditAt(grid, 2, 1);  // entry 4
    ASSERT_NE(number, nullptr);
    number->setFocus();
    number->setText("256");
    number->setModified(true);
    moves[move](*bar);
    EXPECT_EQ(grid.GetFirstRow(), 0) << move;
    EXPECT_EQ(bar->value(), 0) << move;
    EXPECT_TRUE(page.IsErrorPending()) << move;
    CGridEdit* held = EditAt(grid, 2, 1);
    ASSERT_NE(held, nullptr) << move;
    EXPECT_EQ(held->text(), "256") << move;
    page.SetToDefault();  // mends it, so that the next move starts on a page free to leave
    ASSERT_FALSE(page.IsErrorPending()) << move;
  }
}

// In a Russian customisation the default status destination is typed with the Russian layout.
TEST_F(MenuTabTest, TheDefaultStatusDestinationIsTypedInCyrillic) {
  CCyrillicEdit::SetRussianCustomisationTest([] { return true; });
  struct Restore {
    ~Restore() { CCyrillicEdit::SetRussianCustomisationTest({}); }
  } restore;
  SetSubjects({1});
  auto& page = Shown<CParaFileStatus>(3);
  auto* destination = qobject_cast<CCyrillicEdit*>(page.Control(1296));
  ASSERT_NE(destination, nullptr);
  ASSERT_TRUE(destination->isEnabled());
  EXPECT_EQ(destination->maxLength(), 24);
  TypeAndLeave(destination, "vbkbwbz");  // the keys of "милиция"
  EXPECT_EQ(Stored(CParamIndex(3133, 1, 1)), "\xEC\xE8\xEB\xE8\xF6\xE8\xFF");
}

TEST_F(MenuTabTest, StatusNumbersRefuseLettersAndWideNumbers) {
  SetSubjects({1});
  host.access.SetText(CParamIndex(3125, 2), "32770");
  auto& page = Shown<CParaFileStatus>(3);
  for (const char* typed : {"12a4", "99999", ""}) {
    SCOPED_TRACE(typed);
    CGridEdit* number = EditAt(*page.Grid(), 0, 1);
    number->setFocus();
    number->setText(typed);
    number->setModified(true);
    number->clearFocus();
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_FALSE(host.status.empty());
    EXPECT_FALSE(page.ValidatePage());
    EXPECT_EQ(Stored(CParamIndex(3125, 2)), "32770");
    page.SetToDefault();
    host.access.SetText(CParamIndex(3125, 2), "32770");
    page.RefreshAll();
    page.Grid()->Redraw();
  }
}

// The emergency status text keeps its line breaks: typed as A, Ctrl+Enter, B.
TEST_F(MenuTabTest, TheEmergencyStatusTextTakesLineBreaks) {
  auto& page = Shown<CParaFileSpecialStatus>(10);
  auto* edit = page.Control<QLineEdit>(1329);
  edit->setFocus();
  QTest::keyClicks(edit, "A");
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(edit, "B");
  edit->clearFocus();
  EXPECT_EQ(Stored(CParamIndex(3120, 1)), "A\nB");
  auto& again = Shown<CParaFileSpecialStatus>(10);
  EXPECT_EQ(again.Control<QLineEdit>(1329)->text(), QString("A") + QChar(0xB6) + "B");
  EXPECT_EQ(again.Control<QLineEdit>(1497)->text(), "0");
  TypeAndLeave(again.Control<QLineEdit>(1486), "12b");  // a status number takes digits only
  EXPECT_EQ(Stored(CParamIndex(3733)), "12");
}

TEST_F(MenuTabTest, ScanListChecksSetTheirBits) {
  SetSubjects({7});
  host.access.SetText(CParamIndex(3363, 2), "3");
  auto& page = Shown<CParaFileScanList>(9);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowTitle(2), "UDSL3");
  int type = 0;
  CGridCheckBox* visible = grid.LogicalToPhysical(2, 2, &type)->check;
  visible->click();
  EXPECT_EQ(Stored(CParamIndex(3363, 2)), "7");
  grid.LogicalToPhysical(2, 0, &type)->check->click();
  EXPECT_EQ(Stored(CParamIndex(3363, 2)), "6");

  SetSubjects({1, 255, 7});
  auto& absent = Shown<CParaFileScanList>(9);
  EXPECT_FALSE(absent.Control(1479)->isEnabled());
  EXPECT_FALSE(absent.Control(1018)->isEnabled());
  EXPECT_FALSE(absent.Grid()->LogicalToPhysical(0, 0, &type)->check->isEnabled());
}

// Flags a file brought with a bit past the three the columns show: a check clicked replaces the
// bits shown, so the value it makes is one the rule takes, whichever way the check goes.
TEST_F(MenuTabTest, AScanListCheckMendsFlagsAFileBroughtPastItsBits) {
  SetSubjects({7});
  struct Case {
    const char* stored;
    int column;
    const char* expected;
  };
  for (const Case& c : {Case{"8", 2, "4"}, Case{"13", 0, "4"}, Case{"65535", 1, "5"}}) {
    host.access.SetText(CParamIndex(3363, 2), c.stored);
    ASSERT_EQ(Stored(CParamIndex(3363, 2)), c.stored) << "the store keeps what a file brings";
    auto& page = Shown<CParaFileScanList>(9);
    int type = 0;
    page.Grid()->LogicalToPhysical(2, c.column, &type)->check->click();
    EXPECT_EQ(Stored(CParamIndex(3363, 2)), c.expected) << c.stored;
    EXPECT_FALSE(page.IsErrorPending()) << c.stored;
  }
}

// A Scanning Signalling Config its rule refuses, in the list disabled while the subject menu
// lacks the scan list, stays as stored when the page is left without asking (the validation pass
// going to a violation on another page), so that the pass still stops on it.
TEST_F(MenuTabTest, APageLeftWithoutAskingKeepsARefusedValueItCannotShow) {
  SetSubjects({1});
  host.access.SetText(CParamIndex(3370), "2");
  auto& page = Shown<CParaFileScanList>(9);
  ASSERT_FALSE(page.Control(1479)->isEnabled());
  const int modified = host.modified;
  bool outOfRange = false;
  ASSERT_TRUE(Container().SelectPageEx(kNetworkType, &outOfRange, 0));
  EXPECT_EQ(Container().GetPageType(), kNetworkType);
  EXPECT_EQ(Stored(CParamIndex(3370)), "2");
  EXPECT_EQ(host.modified, modified);
}

// A Directory Menu Editable its rule refuses, in the list disabled while the subject menu lacks
// the directory: leaving the page sets it to its default and says so, naming the item it shows,
// and the grid's check that follows keeps the message, until the user acts.
TEST_F(MenuTabTest, AValueSetToItsDefaultOnLeavingKeepsItsMessage) {
  SetSubjects({});
  host.access.SetText(CParamIndex(3110), "2");
  auto& page = Shown<CParaFileDirectory>(kDirectoryType);
  ASSERT_FALSE(page.Control(1020)->isEnabled());
  EXPECT_EQ(host.modified, 0);
  bool outOfRange = false;
  ASSERT_TRUE(Container().SelectPage(kMessageType, &outOfRange));
  EXPECT_EQ(Stored(CParamIndex(3110)), "0");
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.status,
            "Param 3110: Value out of Range (Range:0 to 1, Default:0); Param 3110: Set to its "
            "default NOT EDITABLE");
  EXPECT_FALSE(host.parameterError);

  host.UserActs();
  EXPECT_TRUE(Container().ValidatePage());
  EXPECT_EQ(host.status, "");
}

// AK4 radios lack setting 3205, the second item of the menu: whatever is chosen, it is stored
// off. Other radios store the choice, and so does BK1 (which hides 3205) in its second row.
TEST_F(MenuTabTest, RadioSettingsKeepTheMissingSettingOffOnAk4Only) {
  SetSubjects({4});
  struct Case {
    std::string type;
    CParamIndex secondRow;
    std::string stored;
  };
  const Case cases[] = {{"AK4", CParamIndex(3205), "0"},
                        {"AK3", CParamIndex(3205), "1"},
                        {"BK1", CParamIndex(3220), "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    host.SetRadio(c.type, "TN");
    host.access.SetText(c.secondRow, "0");
    auto& page = Shown<CParaFileSettingsFile>(4);
    CListGrid& grid = *page.Grid(1000);
    ASSERT_EQ(grid.FindRow(c.secondRow), 1);
    int cellType = 0;
    CGridComboBox* second = grid.LogicalToPhysical(1, 0, &cellType)->combo;
    Choose(second, second->itemText(1));
    EXPECT_EQ(Stored(c.secondRow), c.stored);
    EXPECT_EQ(grid.LogicalToPhysical(1, 0, &cellType)->combo->currentIndex(),
              c.stored == "0" ? 0 : 1);
  }
  SetSubjects({1});
  auto& absent = Shown<CParaFileSettingsFile>(4);
  int cellType = 0;
  EXPECT_FALSE(absent.Grid(1000)->LogicalToPhysical(0, 0, &cellType)->combo->isEnabled());
}

TEST_F(MenuTabTest, TriggerIdentitiesShowNoDialModeForNone) {
  host.access.SetText(CParamIndex(7182, 2, 2), "255");
  auto& page = Shown<CParaFileStatusTriggers>(12);
  EXPECT_EQ(page.Control<QComboBox>(1819)->currentIndex(), -1);
  EXPECT_EQ(page.Control<QComboBox>(1815)->currentText(), "1");
  EXPECT_EQ(page.Grid()->GetRowTitle(9), "  10");
  Choose(page.Control<QComboBox>(1823), "3");
  EXPECT_EQ(Stored(CParamIndex(7182, 3, 2)), "3");
  EXPECT_EQ(Stored(CParamIndex(7182, 2, 2)), "255");
}

// At a level that may change nothing the row switches change nothing either.
class MenuTabQuickAccessTest : public MenuTabTest {
 protected:
  MenuTabQuickAccessTest() : MenuTabTest(0) {}
};

TEST_F(MenuTabQuickAccessTest, RowSwitchesChangeNothing) {
  SetSubjects({0, 1});
  host.access.SetText(CParamIndex(3107, 1, 1), "12345");
  host.access.SetText(CParamIndex(3125, 2), "32770");
  auto& directory = Shown<CParaFileDirectory>(kDirectoryType);
  directory.Grid()->OnRowButtonClickedAt(0);
  EXPECT_EQ(Stored(CParamIndex(3107, 1, 1)), "12345");
  auto& status = Shown<CParaFileStatus>(3);
  status.Grid()->OnRowButtonClickedAt(0);
  EXPECT_EQ(Stored(CParamIndex(3125, 2)), "32770");
  EXPECT_EQ(host.modified, 0);
}

}  // namespace
