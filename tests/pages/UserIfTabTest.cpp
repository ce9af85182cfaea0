// The User I/F tab in a form view over a default customisation: its tree and walk, and the
// pages' own rules: candidate rows, timers, product-type names, coded lists, row check boxes and
// the older parameters kept in step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "HidingStoreAccess.h"
#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/GridCells.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "model/CharacterSet.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/userif/UserIfPages.h"
#include "pages/userif/UserIfTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {

class UserIfTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kUserIfTab) = {};
    TabViewTest::SetUp();
  }
  // Enters the User I/F tab afresh at the remembered page.
  CUserIfTabContainer& Enter() {
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kUserIfTab, false, true);
    return *dynamic_cast<CUserIfTabContainer*>(view.GetTabWindow());
  }
  template <class Page>
  Page& Shown(int type) {
    bool outOfRange = false;
    CUserIfTabContainer& container = Enter();
    EXPECT_TRUE(container.SelectPageEx(type, &outOfRange, 0));
    return *dynamic_cast<Page*>(container.GetPage());
  }
  std::string Stored(const CParamIndex& index) { return TabViewTest::Stored(index); }
  void Store(const CParamIndex& index, const std::string& text) { host.store.SetText(index, text); }
  // The control of a grid cell, scrolled into the window.
  static CGridCellControls& Cell(CGridControl& grid, int row, int column) {
    grid.SetGridFocus(row, column);
    int type = 0;
    return *grid.LogicalToPhysical(row, column, &type);
  }
  static QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i));
    return items;
  }
  // The user picks the item with this text.
  static void Choose(QComboBox* combo, const QString& text) {
    const int position = combo->findText(text);
    ASSERT_GE(position, 0) << text.toStdString();
    combo->setCurrentIndex(position);
    emit combo->activated(position);
  }
  // The user picks the item at this position.
  static void ChooseAt(QComboBox* combo, int position) {
    combo->setCurrentIndex(position);
    emit combo->activated(position);
  }
  static void TypeInCell(CGridEdit* edit, const QString& text) {
    TypeAndLeave(edit, text);
    QApplication::processEvents();
  }
};

TEST_F(UserIfTabTest, TheTreeListsTwentyTwoPagesAndTheLegacyPagesAreReachedByType) {
  CUserIfTabContainer& container = Enter();
  std::vector<int> types;
  for (QTreeWidgetItemIterator it(container.Tree()); *it; ++it)
    types.push_back((*it)->data(0, Qt::UserRole).toInt());
  EXPECT_EQ(types, std::vector<int>({1,  9,  7,  12, 2,  14, 24, 3,  4,  5,  6,
                                     19, 10, 13, 11, 15, 16, 17, 20, 21, 22, 23}));
  EXPECT_EQ(container.GetPageType(), 1);

  // Next Page goes by type number, through the two types without a tree item.
  const std::pair<int, std::vector<int>> walks[] = {{7, {8, 9}}, {17, {18, 19}}};
  for (const auto& [from, expected] : walks) {
    bool outOfRange = false;
    ASSERT_TRUE(container.SelectPage(from, &outOfRange));
    std::vector<int> shown;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_TRUE(container.NextPage(&outOfRange));
      shown.push_back(container.GetPageType());
    }
    EXPECT_EQ(shown, expected);
  }
  bool outOfRange = false;
  container.SelectPage(24, &outOfRange);
  EXPECT_FALSE(container.NextPage(&outOfRange));
  EXPECT_TRUE(outOfRange);
  container.SelectPage(1, &outOfRange);
  EXPECT_FALSE(container.PreviousPage(&outOfRange));
  EXPECT_TRUE(outOfRange);

  // A page without a tree item is shown again when the tab is entered again.
  container.SelectPage(18, &outOfRange);
  EXPECT_EQ(container.Tree()->currentItem(), nullptr);
  EXPECT_NE(dynamic_cast<CParaSoftKeyUICharLegacy*>(Enter().GetPage()), nullptr);
}

// Every type of the tab has a page now; each page's help is its own dialog's.
TEST_F(UserIfTabTest, HelpIsThePagesDialog) {
  const std::pair<int, unsigned> cases[] = {{14, 1592}, {8, 1576},  {23, 1614}, {17, 106},
                                            {3, 251},   {12, 1590}, {11, 1588}};
  for (const auto& [type, help] : cases) {
    bool outOfRange = false;
    Enter().SelectPageEx(type, &outOfRange, 0);
    EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + help) << type;
  }
}

// Every page opens on radios of both kinds, a goto finds every visible parameter it shows, and
// it can be left; visiting a page changes nothing.
TEST_F(UserIfTabTest, EveryPageOpensAndFindsEachOfItsParameters) {
  for (const char* productType : {"BK1", "AK1"}) {
    SCOPED_TRACE(productType);
    host.SetRadio(productType, "TS");
    EXPECT_TRUE(VisitEveryPage(kUserIfTab, 24).empty());
  }
  EXPECT_EQ(host.modified, 0);
}

// The page types F4 shows from the first page until it leaves the tab, or F3 from the last;
// a page that steps through records is counted once.
std::vector<int> Walk(CQMVFormView& view, CPageNavigator& navigator, bool forward) {
  std::vector<int> types;
  for (int press = 0; press < 100 && view.GetCurrentTab() == kUserIfTab; ++press) {
    const int type = dynamic_cast<CTabContainer*>(view.GetTabWindow())->GetPageType();
    if (types.empty() || types.back() != type) types.push_back(type);
    forward ? navigator.NextPage() : navigator.PreviousPage();
  }
  return types;
}

// F4 walks every page type of the tab in order from the first page and goes on to Alarm; F3
// walks back from the last and goes on to Talk Group. Walking changes nothing.
TEST_F(UserIfTabTest, F3AndF4WalkTheWholeTabOnTwoProductTypes) {
  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  std::vector<int> everyType;
  for (int type = 1; type <= 24; ++type) everyType.push_back(type);
  for (const char* productType : {"BK1", "AK5"}) {
    SCOPED_TRACE(productType);
    host.SetRadio(productType, "TS");
    bool outOfRange = false;
    ASSERT_TRUE(Enter().SelectPage(1, &outOfRange));
    EXPECT_EQ(Walk(view, navigator, true), everyType);
    EXPECT_EQ(view.GetCurrentTab(), 5);

    ASSERT_TRUE(Enter().SelectPage(24, &outOfRange));
    EXPECT_EQ(Walk(view, navigator, false), std::vector<int>(everyType.rbegin(), everyType.rend()));
    EXPECT_EQ(view.GetCurrentTab(), 3);
  }
  EXPECT_EQ(host.modified, 0);
}

// The alert candidates in the order the Alerts page shows them.
const int kAlertCandidates[] = {
    3502, 3504, 3506, 3508, 3509, 3512, 3514, 3516, 3517, 3518, 3520, 3523, 3525, 3527, 3530, 3532,
    3534, 3536, 3537, 3540, 3542, 3550, 3553, 3570, 3580, 3501, 3511, 3513, 3552, 3555, 3556, 3557,
    3559, 3566, 3528, 3562, 3568, 3569, 3573, 3574, 3575, 3576, 3577, 3578, 3581, 3503, 3505, 3515,
    3582, 3586, 3591, 3596, 3597, 3526, 3546, 3549, 3563, 3495, 3589, 3594, 3598, 3567};

// A page host whose rules hide these parameter numbers.
class HidingHost : public RuleFilePageHost {
 public:
  explicit HidingHost(std::set<int> hidden) { hiding.hidden = std::move(hidden); }
  CEditingStore& Store() override { return hiding; }
  HidingStoreAccess hiding{store};
};

struct CandidateCase {
  int shown;
  int rows;
  bool scrollBar;
};

TEST_F(UserIfTabTest, TheAlertsGridHasARowPerVisibleCandidateAndScrollsBeyondTen) {
  const CandidateCase cases[] = {{0, 1, false}, {10, 10, false}, {11, 11, true}};
  for (const CandidateCase& candidates : cases) {
    SCOPED_TRACE(candidates.shown);
    HidingHost hiding(
        {std::begin(kAlertCandidates) + candidates.shown, std::end(kAlertCandidates)});
    CParaSoftKeyAlertsNew page(hiding);
    page.show();
    CListGrid& grid = *page.Grid(1000);
    EXPECT_EQ(grid.GetMaxRow(), candidates.rows);
    EXPECT_EQ(grid.VerticalBar()->isVisibleTo(&page), candidates.scrollBar);
    EXPECT_EQ(grid.IsCellVisible(0, 0), candidates.shown > 0);
    EXPECT_EQ(grid.RowTitle(std::min(candidates.rows, 10) - 1)->isVisibleTo(&page),
              candidates.shown > 0);
    // The timers stay whatever alerts show.
    EXPECT_TRUE(page.Control(1535)->isVisibleTo(&page));
  }
}

TEST_F(UserIfTabTest, AlertsFollowTheListOrderNotTheNumbers) {
  host.SetRadio("AK1", "TS");
  CListGrid& grid = *Shown<CParaSoftKeyAlertsNew>(14).Grid(1000);
  EXPECT_EQ(grid.GetIndex(24), CParamIndex(3580));
  EXPECT_EQ(grid.GetIndex(25), CParamIndex(3501));
}

// "(00 = Band Scan)" stands beside a timer of 0 from the start, and follows each commit; a step
// of the buttons up raises the timer and stores it at once.
TEST_F(UserIfTabTest, TheRepeatTimersShowBandScanAtZeroAndStepUpwards) {
  Store(page::P(3521), "30");
  Store(page::P(3524), "0");
  auto& page = Shown<CParaSoftKeyAlertsNew>(14);
  EXPECT_EQ(page.Control<QLabel>(1537)->text(), "Sec");
  EXPECT_EQ(page.Control<QLabel>(1541)->text(), "(00 = Band Scan)");

  TypeAndLeave(page.Control<CSpinEdit>(1535)->Edit(), "0");
  EXPECT_EQ(Stored(page::P(3521)), "0");
  EXPECT_EQ(page.Control<QLabel>(1537)->text(), "(00 = Band Scan)");

  page.Control<CSpinEdit>(1539)->Step(1);
  EXPECT_EQ(Stored(page::P(3524)), "1");
  EXPECT_EQ(page.Control<QLabel>(1541)->text(), "Sec");
}

struct TimerStepCase {
  const char* typed;
  int delta;
  const char* stored;  // after the step; nullptr: the typed text is refused and 40 kept
};

// A timer takes three characters. A step commits what was typed first and steps from what was
// stored; a text the rule refuses stops the step with its message and the page's lock.
TEST_F(UserIfTabTest, ATimerStepCommitsWhatWasTypedFirst) {
  const TimerStepCase cases[] = {
      {"300", 1, nullptr}, {"abc", -1, nullptr}, {"25", 1, "26"}, {"0", -1, "0"}};
  for (const TimerStepCase& entry : cases) {
    SCOPED_TRACE(entry.typed);
    Store(page::P(3521), "40");
    host.status.clear();
    auto& page = Shown<CParaSoftKeyAlertsNew>(14);
    QLineEdit* edit = page.Control<CSpinEdit>(1535)->Edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, entry.typed);
    page.Control<CSpinEdit>(1535)->Step(entry.delta);
    EXPECT_EQ(Stored(page::P(3521)), entry.stored ? entry.stored : "40");
    EXPECT_EQ(page.IsErrorPending(), entry.stored == nullptr);
    EXPECT_EQ(host.status.empty(), entry.stored != nullptr);
    EXPECT_EQ(edit->text(), entry.stored ? entry.stored : entry.typed);
    // A refused value would be typed again into the page made afresh: it is mended first.
    if (page.IsErrorPending()) page.SetToDefault();
  }
  auto& page = Shown<CParaSoftKeyAlertsNew>(14);
  for (int id : {1535, 1539}) {
    QLineEdit* edit = page.Control<CSpinEdit>(id)->Edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "1234");
    EXPECT_EQ(edit->text(), "123") << id;
  }
}

struct SoftKeyNames {
  const char* productType;
  const char* top;
  const char* bottom;
  const char* satelliteBox;
};

TEST_F(UserIfTabTest, SoftKeyLabelsAndRuleNamesFollowTheProductType) {
  const SoftKeyNames cases[] = {
      {"AKE", "Portable Top Left Side Soft Key", "Portable Bottom Left Side Soft Key",
       "Mobile Console Satellite Keys"},
      {"BK1", "Mobile Console Soft Key 1", "Mobile Console Soft Key 2",
       "Mobile Console Satellite Keys"},
      {"BK2", "Mobile Console Soft Key 1", "Mobile Console Soft Key 2",
       "Remote Switch Unit Soft Keys"},
      {"AK3", "Portable Top Left Side Soft Key", "Portable Bottom Left Side Soft Key",
       "Mobile Console Satellite Keys"},
  };
  for (const SoftKeyNames& names : cases) {
    SCOPED_TRACE(names.productType);
    host.SetRadio(names.productType, "TS");
    auto& page = Shown<CParaSoftKeyPortable>(9);
    EXPECT_EQ(page.Caption(page.Control(1005))->text(), names.top);
    EXPECT_EQ(page.Caption(page.Control(1006))->text(), names.bottom);
    EXPECT_EQ(qobject_cast<QGroupBox*>(page.Control(1217)->parentWidget())->title(),
              names.satelliteBox);
    EXPECT_EQ(host.access.GetName(page::P(3400)), names.top);
  }
}

TEST_F(UserIfTabTest, KeypadSoftKeysShowFourOfTwelveKeysNamedByTheirKey) {
  CGridControl& grid = *Shown<CParaSoftKeyPortableGen2>(1).Grid();
  EXPECT_EQ(grid.GetRowTitle(10), "   Key *");
  EXPECT_EQ(grid.GetRowTitle(11), "   Key #");
  EXPECT_TRUE(grid.VerticalBar()->isVisible());
  EXPECT_TRUE(grid.RowTitle(3)->isVisible());
  grid.SetGridFocus(11, 0);
  EXPECT_EQ(grid.GetFirstRow(), 8);
}

// Lists keep the rule's order of their choice texts, which is not alphabetical, and store the
// chosen text's position.
TEST_F(UserIfTabTest, RuleListsKeepTheRulesOrderAndStoreThePosition) {
  auto& input = Shown<CParaSoftKeyCharInput>(21);
  auto* sortOrder = input.Control<QComboBox>(1651);
  EXPECT_EQ(Items(sortOrder), QStringList({"Standard", "Stroke", "Pinyin"}));
  Choose(sortOrder, "Pinyin");
  EXPECT_EQ(Stored(page::P(8308)), "2");

  CGridControl& grid = *Shown<CParaSoftKeyPortable>(9).Grid();
  QComboBox* key = Cell(grid, 2, 0).combo;
  EXPECT_EQ(Items(key).mid(0, 4),
            QStringList({"None", "Talk Group Select", "Volume", "Emergency"}));
  Choose(key, "Emergency");
  EXPECT_EQ(Stored(CParamIndex(3420, 2)), "3");
}

TEST_F(UserIfTabTest, TheHangulTimeoutReadsInSecondsAndItsButtonsStepUpwards) {
  Store(page::P(8260), "4");
  auto& page = Shown<CParaSoftKeyCharInput>(21);
  auto* seconds = page.Control<QLabel>(1654);
  EXPECT_EQ(seconds->text(), "is 2.0 seconds");

  auto* spin = page.Control<CSpinEdit>(1791);
  spin->Step(1);
  spin->Step(1);
  EXPECT_EQ(Stored(page::P(8260)), "5");  // the second step stores the first
  EXPECT_EQ(seconds->text(), "is 2.5 seconds");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(8260)), "6");

  TypeAndLeave(spin->Edit(), "255");
  EXPECT_EQ(seconds->text(), "is 127.5 seconds");
}

TEST_F(UserIfTabTest, TheDigitsScriptMapsItsItemsToCodePoints) {
  Store(page::P(8235), "1632");
  auto* script = Shown<CParaSoftKeyCharInput>(21).Control<QComboBox>(1655);
  EXPECT_EQ(script->currentText(), "Arabic-Indic Digits");
  Choose(script, "Western Digits");
  EXPECT_EQ(Stored(page::P(8235)), "48");

  Store(page::P(8235), "1234");
  auto& page = Shown<CParaSoftKeyCharInput>(21);
  EXPECT_EQ(page.Control<QComboBox>(1655)->currentIndex(), -1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(8235)), "1234");
}

// A template's cells can be edited while its check box is ticked; the box writes the flag
// straight into the store and marks the customisation changed.
TEST_F(UserIfTabTest, AnImpaTemplateIsEditedWhileItsCheckBoxIsTicked) {
  auto& page = Shown<CParaSoftKeyIMPASDS>(22);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowCheckText(2), "0");
  EXPECT_FALSE(Cell(grid, 2, 0).edit->isEnabled());
  EXPECT_EQ(grid.GetRowTitle(9), " 10");

  grid.OnRowButtonClickedAt(2);
  EXPECT_EQ(Stored(CParamIndex(3747, 3)), "1");
  EXPECT_EQ(host.modified, 1);
  CGridEdit* code = Cell(grid, 2, 0).edit;
  ASSERT_TRUE(code->isEnabled());
  EXPECT_EQ(code->maxLength(), 5);
  TypeInCell(code, "00042");
  EXPECT_EQ(Stored(CParamIndex(3755, 3)), "42");
  EXPECT_EQ(Cell(grid, 2, 0).edit->text(), "42");
  EXPECT_EQ(Cell(grid, 2, 1).edit->maxLength(), 16);
}

TEST_F(UserIfTabTest, AnImpaDialModeOfNoneIsKept) {
  Store(CParamIndex(3748, 1, 2), "255");
  auto& page = Shown<CParaSoftKeyIMPASDS>(22);
  EXPECT_EQ(page.Control<QComboBox>(1817)->currentIndex(), -1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(CParamIndex(3748, 1, 2)), "255");
  Choose(page.Control<QComboBox>(1817), "4");
  EXPECT_EQ(Stored(CParamIndex(3748, 1, 2)), "4");
}

// Another quick status is shown only once the one shown passes its checks: while a status value
// its rule refuses is pending, neither button leaves the message, and the selector goes on
// showing the message being edited.
TEST_F(UserIfTabTest, QuickStatusSendStepsOnlyFromAMessageThatPassesItsChecks) {
  MessageRecorder messages;
  Store(CParamIndex(3160, 3), "7");
  auto& page = Shown<CParaSoftKeyQuickStatusNew>(13);
  auto* number = page.Control<QLineEdit>(1526);
  auto* status = page.Control<QLineEdit>(1528);
  auto* previous = page.Control<QPushButton>(1026);
  auto* next = page.Control<QPushButton>(1027);
  EXPECT_EQ(number->text(), "1");
  EXPECT_FALSE(previous->isEnabled());
  next->click();
  ASSERT_EQ(page.GetRecordNumber(), 2);

  for (const char* refused : {"65536", "12ab"}) {
    SCOPED_TRACE(refused);
    TypeAndLeave(status, refused);
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_FALSE(host.status.empty());
    for (QPushButton* button : {next, previous}) {
      button->click();
      EXPECT_EQ(page.GetRecordNumber(), 2);
      EXPECT_EQ(number->text(), "2");
    }
    EXPECT_EQ(Stored(CParamIndex(3160, 2)), "0");
  }
  TypeAndLeave(status, "42");
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Stored(CParamIndex(3160, 2)), "42");
  next->click();
  EXPECT_EQ(page.GetRecordNumber(), 3);
  EXPECT_EQ(number->text(), "3");
  EXPECT_EQ(status->text(), "7");
  EXPECT_TRUE(messages.shown.empty());

  // A number outside 1 to 12 is refused with a warning; the message shown stays.
  for (const char* outside : {"13", "0"}) {
    TypeAndLeave(number, outside);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(),
              std::string("Invalid 'Quick Status Value List' Selection - ") + outside);
    EXPECT_EQ(page.GetRecordNumber(), 3);
    EXPECT_EQ(number->text(), "3");
  }
  TypeAndLeave(number, "12");
  EXPECT_FALSE(next->isEnabled());

  // The tab reopens on the message last shown.
  auto* again = dynamic_cast<CParaSoftKeyQuickStatusNew*>(Enter().GetPage());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetRecordNumber(), 12);
  EXPECT_EQ(again->Control<QLineEdit>(1526)->text(), "12");
}

struct FixedMessage {
  int type;
  int identityId, dialModeId, priorityId, statusId;
  CParamIndex identity, dialMode, priority, status;
};

// The older page and the red and green keys: a dial mode is stored one above its item, and one
// no item shows is kept; the identity takes 24 characters, and the status value five digits,
// checked against 16 bits.
TEST_F(UserIfTabTest, FixedQuickStatusMessagesStoreTheirDialModesAndStatusValues) {
  const FixedMessage cases[] = {
      {10, 1419, 1420, 1410, 1417, CParamIndex(3656, 1, 1), CParamIndex(3656, 1, 2),
       CParamIndex(3660), CParamIndex(3151)},
      {15, 1597, 1600, 1602, 1595, CParamIndex(3745, 1, 1), CParamIndex(3745, 1, 2),
       CParamIndex(3746), CParamIndex(3744)},
  };
  for (const FixedMessage& message : cases) {
    SCOPED_TRACE(message.type);
    Store(message.dialMode, "0");
    auto& page = Shown<CParameterDlg>(message.type);
    auto* dialMode = page.Control<QComboBox>(message.dialModeId);
    EXPECT_EQ(dialMode->currentIndex(), -1);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(message.dialMode), "0");
    Choose(dialMode, "Mode 3");
    EXPECT_EQ(Stored(message.dialMode), "3");
    Choose(page.Control<QComboBox>(message.priorityId), "Emergency");
    EXPECT_EQ(Stored(message.priority), "3");

    TypeAndLeave(page.Control<QLineEdit>(message.identityId), QString(30, '9'));
    EXPECT_EQ(Stored(message.identity), std::string(24, '9'));

    auto* status = page.Control<QLineEdit>(message.statusId);
    TypeAndLeave(status, "1234567");
    EXPECT_EQ(Stored(message.status), "12345");
    TypeAndLeave(status, "99999");
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_EQ(Stored(message.status), "12345");
    TypeAndLeave(status, "65535");
    EXPECT_FALSE(page.IsErrorPending());
    EXPECT_EQ(Stored(message.status), "65535");
  }
}

struct LifetimeCase {
  const char* stored;
  QString shown;  // empty: nothing selected
};

// The lifetime list holds 255 steps of 200 seconds; a value it cannot show is kept.
TEST_F(UserIfTabTest, TalkGroupIndicationsListLifetimesInStepsOf200Seconds) {
  const LifetimeCase cases[] = {
      {"1", "00:03:20"}, {"18", "01:00:00"}, {"255", "14:10:00"}, {"0", ""}};
  for (const LifetimeCase& lifetime : cases) {
    SCOPED_TRACE(lifetime.stored);
    Store(page::P(2995), lifetime.stored);
    auto& page = Shown<CParaSoftKeyTgIndications>(6);
    auto* list = page.Control<QComboBox>(1355);
    EXPECT_EQ(list->count(), 255);
    EXPECT_EQ(list->currentText(), lifetime.shown);
    page.ValidatePage();
    EXPECT_EQ(Stored(page::P(2995)), lifetime.stored);
  }
  auto& page = Shown<CParaSoftKeyTgIndications>(6);
  Choose(page.Control<QComboBox>(1355), "00:06:40");
  EXPECT_EQ(Stored(page::P(2995)), "2");
  Choose(page.Control<QComboBox>(1349), "On");
  EXPECT_EQ(Stored(page::P(3590)), "1");
  Choose(page.Control<QComboBox>(1358), "Number and Name");
  EXPECT_EQ(Stored(page::P(3691)), "2");
}

// The dial mode and alarm of individual fast access apply only to an identity: the identity is
// committed as it is typed and they follow it at once; blanks are no identity.
TEST_F(UserIfTabTest, IndividualFastAccessIsSetOnceAnIdentityIsTyped) {
  Store(page::P(3700), "3");
  auto& page = Shown<CParaSoftKeyFastAccess>(4);
  EXPECT_EQ(page.Control<QComboBox>(1013)->currentText(), "Toggle Fast Access Mode");
  Choose(page.Control<QComboBox>(1014), "Select Individual Fast Access Mode");
  EXPECT_EQ(Stored(page::P(3710)), "5");

  const auto individualEnabled = [&page] {
    return page.Control(1613)->isEnabled() && page.Control(1306)->isEnabled();
  };
  EXPECT_FALSE(individualEnabled());
  auto* identity = page.Control<QLineEdit>(1610);
  identity->setFocus();
  QTest::keyClicks(identity, "  ");
  EXPECT_FALSE(individualEnabled());
  QTest::keyClicks(identity, "7");
  EXPECT_EQ(Stored(CParamIndex(3750, 1, 1)), "  7");
  EXPECT_TRUE(individualEnabled());
  QTest::keyClick(identity, Qt::Key_Backspace);
  EXPECT_FALSE(individualEnabled());
  EXPECT_EQ(Stored(CParamIndex(3750, 1, 1)), "  ");

  Choose(page.Control<QComboBox>(1013), "None");
  EXPECT_EQ(Stored(page::P(3700)), "0");
}

// A template's identity and dial mode are edited while its setting is 1; a dial mode of none
// (255) selects nothing and is kept.
TEST_F(UserIfTabTest, SdsTemplatesAreEditedWhileTheirSettingIsOne) {
  Store(page::P(3736), "1");
  Store(page::P(3737, 1, 1), "1234");
  Store(page::P(3737, 1, 2), "255");
  auto& page = Shown<CParaSoftKeySdsTemplates>(17);
  EXPECT_TRUE(page.Control(1657)->isEnabled());
  EXPECT_TRUE(page.Control(1658)->isEnabled());
  EXPECT_FALSE(page.Control(1659)->isEnabled());
  EXPECT_FALSE(page.Control(1660)->isEnabled());
  EXPECT_EQ(page.Control<QComboBox>(1658)->currentIndex(), -1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(page::P(3737, 1, 2)), "255");

  Choose(page.Control<QComboBox>(1661), "Disabled");
  EXPECT_EQ(Stored(page::P(3736)), "0");
  EXPECT_FALSE(page.Control(1657)->isEnabled());
  Choose(page.Control<QComboBox>(1013), "Enabled");
  EXPECT_TRUE(page.Control(1660)->isEnabled());
  Choose(page.Control<QComboBox>(1660), "5");
  EXPECT_EQ(Stored(page::P(3739, 1, 2)), "5");
}

// Every control of the page, its labels and frame included, shows exactly while the PNC setting
// does: not with the default quick group, nor with the APD parameters.
TEST_F(UserIfTabTest, SdsTemplatesShowExactlyWithThePncSetting) {
  const std::pair<std::set<int>, bool> cases[] = {
      {{3470}, true}, {{3738, 3739}, true}, {{3736}, false}};
  for (const auto& [hidden, shown] : cases) {
    SCOPED_TRACE(*hidden.begin());
    HidingHost hiding(hidden);
    CParaSoftKeySdsTemplates page(hiding);
    page.show();
    for (int id : {1661, 1657, 1013, 1659, 1660}) {
      EXPECT_EQ(page.Control(id)->isVisibleTo(&page), shown) << id;
      EXPECT_EQ(page.Caption(page.Control(id))->isVisibleTo(&page), shown) << id;
    }
    EXPECT_EQ(page.Control(1661)->parentWidget()->isVisibleTo(&page), shown);
  }
}

TEST_F(UserIfTabTest, AQuickGroupIsTakenIntoUseByItsCheckBoxOnly) {
  auto& page = Shown<CParaSoftKeyQuickGroups>(16);
  CGridControl& trunked = *page.Grid(0);
  CGridControl& direct = *page.Grid(1);
  const CParamIndex first(3471, 0);
  EXPECT_EQ(trunked.GetRowCheckText(0), "0");
  EXPECT_FALSE(Cell(trunked, 0, 0).edit->isEnabled());
  EXPECT_EQ(Cell(trunked, 0, 0).edit->text(), "65535");

  trunked.OnRowButtonClickedAt(0);
  EXPECT_EQ(Stored(first), "0");
  EXPECT_EQ(host.modified, 1);
  CGridEdit* group = Cell(trunked, 0, 0).edit;
  ASSERT_TRUE(group->isEnabled());
  EXPECT_EQ(group->text(), "0");

  TypeInCell(group, "65535");  // the check box takes a group out of use, not the number
  EXPECT_EQ(Stored(first), "0");
  TypeInCell(Cell(trunked, 0, 0).edit, "17");
  EXPECT_EQ(Stored(first), "17");

  trunked.OnRowButtonClickedAt(0);
  EXPECT_EQ(Stored(first), "65535");
  EXPECT_EQ(direct.GetRowCheckText(0), "0");
  EXPECT_EQ(Stored(CParamIndex(3472, 0)), "65535");

  // There is no default to set on this page.
  direct.OnRowButtonClickedAt(4);
  page.SetToDefault();
  EXPECT_EQ(Stored(CParamIndex(3472, 4)), "0");
}

struct SequenceCase {
  const char* stored;
  QString shown;  // empty: nothing selected
};

// A stored function the list has no item for selects nothing and is kept.
TEST_F(UserIfTabTest, SoftKeySequenceFunctionsAreShownByTheirCodes) {
  const SequenceCase cases[] = {
      {"74", "Switch stack to Gateway"}, {"41", "Quick Status Message 3"}, {"3", ""}, {"200", ""}};
  for (const SequenceCase& sequence : cases) {
    SCOPED_TRACE(sequence.stored);
    Store(CParamIndex(3460, 2, 2), sequence.stored);
    auto& page = Shown<CParaSoftKeyUISoftKeySeq>(23);
    CGridControl& grid = *page.Grid();
    EXPECT_EQ(grid.GetRowTitle(9), " 2.2");
    QComboBox* function = Cell(grid, 9, 0).combo;
    EXPECT_EQ(function->currentText(), sequence.shown);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(CParamIndex(3460, 2, 2)), sequence.stored);
  }
  CGridControl& grid = *Shown<CParaSoftKeyUISoftKeySeq>(23).Grid();
  Choose(Cell(grid, 9, 0).combo, "Quick Status Message 3");
  EXPECT_EQ(Stored(CParamIndex(3460, 2, 2)), "41");
  Choose(Cell(grid, 9, 1).combo, "Abort sequence");
  EXPECT_EQ(Stored(CParamIndex(3461, 2, 2)), "1");
}

TEST_F(UserIfTabTest, InputMethodEditorsAreShownByTheirCodes) {
  Store(CParamIndex(8252, 0), "255");
  Store(CParamIndex(8252, 1), "56");
  Store(CParamIndex(8252, 2), "3");
  auto& page = Shown<CParaSoftKeyUIChar>(20);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(Cell(grid, 0, 2).combo->currentText(), "Unused");
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Stored(CParamIndex(8252, 0)), "255");  // the older unused code, kept until chosen
  EXPECT_EQ(host.modified, 0);
  Choose(Cell(grid, 0, 2).combo, "Unused");
  EXPECT_EQ(Stored(CParamIndex(8252, 0)), "0");
  EXPECT_EQ(Cell(grid, 1, 2).combo->currentText(), "Chinese, 2 step Bopomofo");
  EXPECT_EQ(Cell(grid, 2, 2).combo->currentIndex(), -1);

  Choose(Cell(grid, 3, 2).combo, "Chinese, Pinyin");
  EXPECT_EQ(Stored(CParamIndex(8252, 3)), "55");
}

// The first four sets keep the older parameters in step, text and 16-bit copy, and the legacy
// page shows them.
TEST_F(UserIfTabTest, UiCharactersKeepTheOlderSetsInStep) {
  CGridControl& grid = *Shown<CParaSoftKeyUIChar>(20).Grid();
  EXPECT_EQ(Cell(grid, 2, 1).edit->maxLength(), 3);
  TypeInCell(Cell(grid, 2, 0).edit, "abc");
  TypeInCell(Cell(grid, 4, 0).edit, "xyz");
  EXPECT_EQ(Stored(CParamIndex(8250, 2)), "abc");
  EXPECT_EQ(Stored(CParamIndex(8303, 2)), "abc");
  EXPECT_EQ(Stored(CParamIndex(8250, 4)), "xyz");

  auto& legacy = Shown<CParaSoftKeyUICharLegacy>(18);
  EXPECT_EQ(legacy.Control<QLineEdit>(1027)->text(), "abc");
  EXPECT_EQ(legacy.Control<QLineEdit>(1644)->maxLength(), 3);
}

// The older copy follows only a change the user makes: opening a page that keeps it in step
// and leaving it untouched (its first cell being the current one) writes nothing.
TEST_F(UserIfTabTest, LeavingAPageUntouchedLeavesTheOlderCopy) {
  struct Case {
    int type;
    CParamIndex current, older;
    const char* currentText;
  };
  for (const Case& c : {Case{20, CParamIndex(8250, 0), CParamIndex(8303, 0), "ABC"},
                        Case{19, CParamIndex(3667, 1), CParamIndex(3665, 1), "LONGKEYTEXT-ONE"}}) {
    SCOPED_TRACE(c.type);
    Store(c.current, c.currentText);
    Store(c.older, "OTHER");
    CUserIfTabContainer& container = Enter();
    bool outOfRange = false;
    ASSERT_TRUE(container.SelectPageEx(c.type, &outOfRange, 0));
    EXPECT_TRUE(container.ValidatePage());
    view.SelectTab(kNoTab, false, true);
    EXPECT_EQ(Stored(c.older), "OTHER");
    EXPECT_EQ(Stored(c.current), c.currentText);
    EXPECT_EQ(host.modified, 0);
  }
}

int CopyCharacters(CustomisationStore& store, const CParamIndex& index) {
  const unsigned char* data = nullptr;
  int length = 0, characters = 0;
  store.GetUnicodeAndLength(index, data, length, characters);
  return characters;
}

// The older key text takes the first 11 characters, in its text and its 16-bit copy alike.
TEST_F(UserIfTabTest, AKeypadTextIsKeptInTheOlderFormCutToElevenCharacters) {
  CGridControl& grid = *Shown<CParaSoftKeyKeyPadNEW>(19).Grid();
  EXPECT_EQ(grid.RowTitle(5)->text(), "Key 5");
  EXPECT_EQ(grid.GetRowTitle(10), "Key  *");
  EXPECT_TRUE(grid.VerticalBar()->isVisible());
  TypeInCell(Cell(grid, 5, 0).edit, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Stored(CParamIndex(3667, 6)), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Stored(CParamIndex(3665, 6)), "ABCDEFGHIJK");
  EXPECT_EQ(CopyCharacters(host.store, CParamIndex(3667, 6)), 15);
  EXPECT_EQ(CopyCharacters(host.store, CParamIndex(3665, 6)), 11);

  CGridControl& legacy = *Shown<CParaSoftKeypadKeyText>(8).Grid();
  EXPECT_EQ(Cell(legacy, 5, 0).edit->text(), "ABCDEFGHIJK");
  EXPECT_EQ(Cell(legacy, 5, 0).edit->maxLength(), 11);
}

// In a UCS-2 customisation a key text keeps every letter of UCS-2, and its older copy the same
// letters: nothing is refused under the older number the page hides.
TEST_F(UserIfTabTest, AUcs2KeypadTextKeepsItsLettersInTheOlderCopy) {
  Store(CParamIndex(character_set::kParameter), std::to_string(character_set::kUcs2));
  CGridControl& grid = *Shown<CParaSoftKeyKeyPadNEW>(19).Grid();
  CGridEdit* key = Cell(grid, 0, 0).edit;
  key->setFocus();
  key->selectAll();
  key->insert(QString::fromStdU16String(u"Ωé中\u0301"));
  key->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(host.status, "");
  EXPECT_EQ(character_set::LettersOf(host.store, CParamIndex(3667, 1)), u"Ωé中\u0301");
  EXPECT_EQ(character_set::LettersOf(host.store, CParamIndex(3665, 1)), u"Ωé中\u0301");
  EXPECT_EQ(Stored(CParamIndex(3667, 1)), "????");
}

// Text the code page cannot hold, control characters and text beyond the limit are not taken;
// a longer text already stored is shown whole and kept.
TEST_F(UserIfTabTest, TextCellsRefuseWhatTheyCannotHold) {
  const std::string longText(60, 'L');
  Store(CParamIndex(3667, 2), longText);
  CGridControl& grid = *Shown<CParaSoftKeyKeyPadNEW>(19).Grid();

  CGridEdit* key = Cell(grid, 0, 0).edit;
  key->setFocus();
  QTest::keyClicks(key, "ab");
  QKeyEvent hanzi(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x4E2D)));
  QApplication::sendEvent(key, &hanzi);
  key->insert(QString("c\x01\nd"));
  EXPECT_EQ(key->text(), "ab");
  QTest::keyClicks(key, QString(60, 'x'));
  EXPECT_EQ(key->text().size(), 48);
  key->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(Stored(CParamIndex(3667, 1)), "ab" + std::string(46, 'x'));

  CGridEdit* stored = Cell(grid, 1, 0).edit;
  EXPECT_EQ(stored->text().toStdString(), longText);
  stored->setFocus();
  stored->clearFocus();
  EXPECT_EQ(Stored(CParamIndex(3667, 2)), longText);
  EXPECT_EQ(Stored(CParamIndex(3665, 1)), "ab" + std::string(9, 'x'));
}

// A navigation card's controls, found by their card number.
struct CardControls {
  CPageCombo* type;
  CSpinEdit* value;
  CPageCombo* target;
};
CardControls CardOf(QWidget& page, int card) {
  const QString number = QString::number(card);
  return {page.findChild<CPageCombo*>("type" + number),
          page.findChild<CSpinEdit*>("value" + number),
          page.findChild<CPageCombo*>("target" + number)};
}
CParamIndex CardType(int card) { return CParamIndex(3431, card, 1); }
CParamIndex CardTarget(int card) { return CParamIndex(3431, card, 2); }

struct CardTypeCase {
  const char* stored;
  int typeEntry;
  bool numberEnabled;  // a number card; the others show their number disabled
  int targets;         // entries of a list card; 0: a number card
  QString fifthTarget;
};

// Cards 1 to 10 each of one type: a list card shows its list in place of the number, and only
// type 1's number may be typed.
TEST_F(UserIfTabTest, CardRowsOfEveryTypeShowANumberOrTheirList) {
  Store(CParamIndex(1121, 3), "");
  Store(CParamIndex(1121, 4), "SOUTH NET");
  Store(CParamIndex(3800, 4), "Alpha");
  const CardTypeCase cases[] = {
      {"0", 0, false, 0, ""},
      {"1", 1, true, 0, ""},
      {"2", 2, false, 0, ""},
      {"3", 3, false, 0, ""},
      {"4", 4, false, 24, "Talk Groups"},
      {"5", 5, false, 0, ""},
      {"6", 6, false, 31, "SOUTH NET"},
      {"7", 7, false, 11, "UDSL4"},
      {"8", 8, false, 205, "Folder 4 (Alpha)"},
      {"254", 9, false, 0, ""},
  };
  for (int card = 1; card <= 10; ++card) Store(CardType(card), cases[card - 1].stored);
  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  for (int card = 1; card <= 10; ++card) {
    const CardTypeCase& expected = cases[card - 1];
    SCOPED_TRACE(expected.stored);
    const CardControls controls = CardOf(page, card);
    EXPECT_EQ(controls.type->currentIndex(), expected.typeEntry);
    EXPECT_EQ(controls.value->isVisible(), expected.targets == 0);
    EXPECT_EQ(controls.value->isEnabled(), expected.numberEnabled);
    EXPECT_EQ(controls.target->isVisible(), expected.targets != 0);
    if (expected.targets == 0) {
      EXPECT_EQ(controls.value->Edit()->text(), "1");
      continue;
    }
    EXPECT_TRUE(controls.target->isEnabled());
    ASSERT_EQ(controls.target->count(), expected.targets);
    EXPECT_EQ(controls.target->itemText(4), expected.fifthTarget);
    EXPECT_EQ(controls.target->currentIndex(), 0);
  }
  const QStringList networks = Items(CardOf(page, 7).target);
  EXPECT_EQ(networks.front(), "Automatic Network Selection");
  EXPECT_EQ(networks[3], "----------------");
  const QStringList folders = Items(CardOf(page, 9).target);
  EXPECT_EQ(folders[6], "Folder 6");
  EXPECT_EQ(folders.mid(201), QStringList({"All", "DGNA", "UDSL", "Background"}));

  // Leaving the page stores nothing new; the last type is stored as 254 when chosen.
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(host.modified, 0);
  ChooseAt(CardOf(page, 1).type, 9);
  EXPECT_EQ(Stored(CardType(1)), "254");

  // The legacy page opens no folder list: its type 8 card is a number card.
  Store(CParamIndex(3430, 2, 1), "8");
  auto& legacy = Shown<CParaSoftKeyNavCard>(7);
  EXPECT_TRUE(CardOf(legacy, 2).value->isVisible());
  EXPECT_FALSE(CardOf(legacy, 2).target->isVisible());
  EXPECT_EQ(Items(CardOf(legacy, 1).target).size(), 0);
}

struct CardTargetCase {
  const char* stored;
  int entry;  // -1: the list cannot show it
};

// Cards 21, 23, 24 and 25 are entries 20 to 23 of the current page's card list; cards 20 and
// 22 have no entry and are kept as they are.
TEST_F(UserIfTabTest, CardTargetsAreRemappedOnlyWhereTheListSaysSo) {
  const CardTargetCase cases[] = {{"5", 5},   {"20", -1}, {"21", 20},
                                  {"22", -1}, {"24", 22}, {"25", 23}};
  for (const CardTargetCase& target : cases) {
    SCOPED_TRACE(target.stored);
    Store(CardType(1), "4");
    Store(CardTarget(1), target.stored);
    auto& page = Shown<CParaSoftKeyNavCardNew>(12);
    EXPECT_EQ(CardOf(page, 1).target->currentIndex(), target.entry);
    EXPECT_TRUE(page.ValidatePage());
    CardOf(page, 1).target->setFocus();
    CardOf(page, 1).target->clearFocus();
    EXPECT_EQ(Stored(CardTarget(1)), target.stored);
  }
  EXPECT_EQ(host.modified, 0);

  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  const CardControls card = CardOf(page, 1);
  ChooseAt(card.target, 22);
  EXPECT_EQ(Stored(CardTarget(1)), "24");
  ChooseAt(card.target, 20);
  EXPECT_EQ(Stored(CardTarget(1)), "21");

  // The remapping is the card list's alone; the legacy page stores what it shows.
  Store(CardType(2), "6");
  Store(CParamIndex(3430, 1, 1), "4");
  auto& current = Shown<CParaSoftKeyNavCardNew>(12);
  ChooseAt(CardOf(current, 2).target, 20);
  EXPECT_EQ(Stored(CardTarget(2)), "20");
  auto& legacy = Shown<CParaSoftKeyNavCard>(7);
  ASSERT_EQ(CardOf(legacy, 1).target->count(), 13);
  ChooseAt(CardOf(legacy, 1).target, 12);
  EXPECT_EQ(Stored(CParamIndex(3430, 1, 2)), "12");
}

// The card list is the rule's choice texts, which need not name every card a radio has: a stored
// card it has no entry for keeps neither page, and visiting and leaving keep it as it is.
TEST_F(UserIfTabTest, ACardTheCardListDoesNotNameDoesNotKeepThePage) {
  const struct {
    int type;  // of the page
    int number;
    const char* stored;
  } cases[] = {{7, 3430, "20"}, {12, 3431, "30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    Store(CParamIndex(c.number, 1, 1), "4");
    Store(CParamIndex(c.number, 1, 2), c.stored);
    bool outOfRange = false;
    CUserIfTabContainer& container = Enter();
    ASSERT_TRUE(container.SelectPageEx(c.type, &outOfRange, 0));
    auto& page = *dynamic_cast<CParameterDlg*>(container.GetPage());
    CPageCombo* target = CardOf(page, 1).target;
    EXPECT_EQ(target->currentIndex(), -1);
    target->setFocus();
    target->clearFocus();
    EXPECT_FALSE(page.IsErrorPending());
    EXPECT_TRUE(container.ValidatePage());
    EXPECT_EQ(Stored(CParamIndex(c.number, 1, 2)), c.stored);
  }
  EXPECT_EQ(host.modified, 0);
}

// A card's list the user cannot change (the radio's rules disable the card): a stored network
// beyond the radio's thirty, which the page refuses rather than the rule, takes its default as
// the page is left, and the messages say why and what it became, as for any refused value in
// such a control.
TEST_F(UserIfTabTest, ATargetTheUserCannotChangeTakesItsDefaultOnLeaving) {
  HidingHost disabling({});
  disabling.hiding.disabled = {3431};
  disabling.store.SetText(CardType(1), "6");
  disabling.store.SetText(CardTarget(1), "40");
  CParaSoftKeyNavCardNew page(disabling);
  page.show();
  CPageCombo* target = CardOf(page, 1).target;
  ASSERT_TRUE(target->isVisible());
  ASSERT_FALSE(target->isEnabled());
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(disabling.access.GetText(CardTarget(1)), "0");
  EXPECT_EQ(target->currentText(), "Automatic Network Selection");
  EXPECT_EQ(disabling.status,
            "Param 3431[1][2]: Value out of Range (Range:0 to 30); Param 3431[1][2]: Set to its "
            "default Automatic Network Selection");
  EXPECT_EQ(disabling.modified, 1);
}

// A new type stores its value first, then the type; choosing the shown type again keeps the
// value. The number is typed one higher than it is stored.
TEST_F(UserIfTabTest, ACardsNewTypeStartsItsValueAfresh) {
  Store(CardType(1), "6");
  Store(CardTarget(1), "3");
  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  const CardControls card = CardOf(page, 1);
  ChooseAt(card.type, 6);
  EXPECT_EQ(Stored(CardTarget(1)), "3");

  ChooseAt(card.type, 1);
  EXPECT_EQ(Stored(CardTarget(1)), "0");
  EXPECT_EQ(Stored(CardType(1)), "1");
  EXPECT_EQ(card.value->Edit()->text(), "1");
  ASSERT_TRUE(card.value->isEnabled());
  TypeAndLeave(card.value->Edit(), "5");
  EXPECT_EQ(Stored(CardTarget(1)), "4");
  card.value->Step(1);
  EXPECT_EQ(card.value->Edit()->text(), "6");
  EXPECT_EQ(Stored(CardTarget(1)), "5");

  ChooseAt(card.type, 7);
  EXPECT_EQ(Stored(CardType(1)), "7");
  EXPECT_EQ(Stored(CardTarget(1)), "0");
  EXPECT_EQ(card.target->currentText(), "Current Attached Groups");
}

// A new folder card names a folder there is: the first (Favourites need not be one). With no
// folder at all the type is refused and nothing is stored, until the user chooses another type
// or sets it to its default.
TEST_F(UserIfTabTest, ANewFolderCardNamesTheFirstFolderThereIs) {
  for (int folder = 0; folder <= 204; ++folder) Store(CParamIndex(3800, folder), "");
  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  ChooseAt(CardOf(page, 1).type, 8);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(host.status, "Param 3431[1][1]: No Talk Group Folder exists for the card to name");
  EXPECT_EQ(Stored(CardType(1)), "0");
  EXPECT_EQ(host.modified, 0);
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Stored(CardType(1)), "0");

  Store(CParamIndex(3800, 3), "Gamma");
  Store(CParamIndex(3800, 201), "ALL");
  auto& named = Shown<CParaSoftKeyNavCardNew>(12);
  ChooseAt(CardOf(named, 2).type, 8);
  EXPECT_EQ(Stored(CardType(2)), "8");
  EXPECT_EQ(Stored(CardTarget(2)), "3");
  EXPECT_EQ(CardOf(named, 2).target->currentText(), "Folder 3 (Gamma)");

  Store(CParamIndex(3800, 0), "Favourites");
  auto& favourites = Shown<CParaSoftKeyNavCardNew>(12);
  ChooseAt(CardOf(favourites, 3).type, 8);
  EXPECT_EQ(Stored(CardTarget(3)), "0");
  EXPECT_EQ(CardOf(favourites, 3).target->currentText(), "Favourites");
}

// A folder moved on the Talk Group tab takes the cards that open it along; other cards and
// other folders' cards keep their values.
TEST_F(UserIfTabTest, FolderMovesAreReflectedInTheCardTargets) {
  Store(CParamIndex(3800, 5), "Alpha");
  Store(CParamIndex(3800, 6), "Beta");
  const std::pair<const char*, const char*> cards[] = {
      {"8", "5"}, {"8", "9"}, {"4", "5"}, {"8", "6"}};
  for (int card = 1; card <= 4; ++card) {
    Store(CardType(card), cards[card - 1].first);
    Store(CardTarget(card), cards[card - 1].second);
  }
  CTalkGroupFolders(host.access).Exchange(5, 6);

  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  EXPECT_EQ(Stored(CardTarget(1)), "6");
  EXPECT_EQ(CardOf(page, 1).target->currentText(), "Folder 6 (Alpha)");
  EXPECT_EQ(Stored(CardTarget(2)), "9");
  EXPECT_EQ(Stored(CardTarget(3)), "5");
  EXPECT_EQ(CardOf(page, 3).target->currentText(), "Status");
  EXPECT_EQ(Stored(CardTarget(4)), "5");
  EXPECT_EQ(CardOf(page, 4).target->currentText(), "Folder 5 (Beta)");
}

// A target beyond its list and a number beyond its range are refused with the page's message;
// nothing is stored and the page cannot be left until they are mended.
TEST_F(UserIfTabTest, CardValuesBeyondTheirListOrRangeAreRefused) {
  Store(CardType(2), "7");
  Store(CardTarget(2), "15");
  Store(CardType(3), "1");
  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  EXPECT_EQ(CardOf(page, 2).target->currentIndex(), -1);
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_NE(host.status.find("Range:0 to 10"), std::string::npos) << host.status;
  EXPECT_EQ(Stored(CardTarget(2)), "15");
  Choose(CardOf(page, 2).target, "UDSL10");
  EXPECT_EQ(Stored(CardTarget(2)), "10");
  EXPECT_TRUE(page.ValidatePage());

  for (const char* typed : {"300", "x"}) {
    SCOPED_TRACE(typed);
    TypeAndLeave(CardOf(page, 3).value->Edit(), typed);
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_TRUE(host.parameterError);
    EXPECT_EQ(Stored(CardTarget(3)), "0");
    page.RefreshAll();
  }
  EXPECT_EQ(host.modified, 1);
}

// A folder card refused for want of a folder stays refused however the user goes on: leaving
// the type's list, or the page, stores neither the type nor a card of an empty slot.
TEST_F(UserIfTabTest, AFolderTypeRefusedForWantOfAFolderIsNotStoredOnLeaving) {
  Store(CardType(1), "6");
  Store(CardTarget(1), "3");
  auto& page = Shown<CParaSoftKeyNavCardNew>(12);
  const CardControls card = CardOf(page, 1);
  card.type->setFocus();
  ChooseAt(card.type, 8);
  EXPECT_TRUE(page.IsErrorPending());
  card.type->clearFocus();
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_EQ(Stored(CardType(1)), "6");
  EXPECT_EQ(Stored(CardTarget(1)), "3");
  EXPECT_EQ(host.modified, 0);
}

// The splash screen is not shown on the AK5 and newer mobiles; the icon pictures are the
// radio's own.
TEST_F(UserIfTabTest, SwitchOnOptionsAndIconsFollowTheProductType) {
  const std::tuple<const char*, bool, int> radios[] = {
      {"BK1", true, 20}, {"BK6", false, 20}, {"AK5", false, 20}, {"AKG", true, 29}};
  for (const auto& [productType, splash, iconHeight] : radios) {
    SCOPED_TRACE(productType);
    host.SetRadio(productType, "TS");
    auto& page = Shown<CParaSoftKeySwitchOnOff>(5);
    EXPECT_EQ(page.Control(1576)->isVisible(), splash);
    EXPECT_TRUE(page.Control(1577)->isVisible());
    auto& inhibit = Shown<CParaSoftKeyTxInhibit>(11);
    EXPECT_EQ(inhibit.Control<QComboBox>(1358)->iconSize(), QSize(24, iconHeight));
  }
}

struct IconCase {
  const char* stored;
  int entry;
};

TEST_F(UserIfTabTest, TheTransmitInhibitIconIsStoredByItsCode) {
  const IconCase cases[] = {{"7", 0}, {"24", 5}, {"66", 12}, {"11", -1}};
  for (const IconCase& icon : cases) {
    SCOPED_TRACE(icon.stored);
    Store(CParamIndex(3296), icon.stored);
    auto& page = Shown<CParaSoftKeyTxInhibit>(11);
    EXPECT_EQ(page.Control<QComboBox>(1358)->currentIndex(), icon.entry);
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(CParamIndex(3296)), icon.stored);
  }
  auto& page = Shown<CParaSoftKeyTxInhibit>(11);
  Choose(page.Control<QComboBox>(1358), "OFFICE");
  EXPECT_EQ(Stored(CParamIndex(3296)), "59");
  Choose(page.Control<QComboBox>(1492), "5");
  EXPECT_EQ(Stored(CParamIndex(3731, 1, 2)), "5");
  TypeAndLeave(page.Control<QLineEdit>(1491), QString(30, '7'));
  EXPECT_EQ(Stored(CParamIndex(3731, 1, 1)), std::string(24, '7'));
}

// The switch-on text keeps its line breaks; what cannot be stored is refused.
TEST_F(UserIfTabTest, SwitchOnTextAndTimeAreCheckedAsTyped) {
  Store(CParamIndex(3605), "HELLO\nWORLD");
  auto& page = Shown<CParaSoftKeySwitchOnOff>(5);
  auto* text = page.Control<QLineEdit>(1009);
  EXPECT_EQ(text->text(), QString("HELLO") + QChar(0xB6) + "WORLD");
  TypeAndLeave(text, QString("ONE") + QChar(0xB6) + "TWO");
  EXPECT_EQ(Stored(CParamIndex(3605)), "ONE\nTWO");

  auto* time = page.Control<CSpinEdit>(1007);
  EXPECT_EQ(time->Edit()->maxLength(), 3);
  TypeAndLeave(time->Edit(), "99");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(CParamIndex(3600)), "5");
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  TypeAndLeave(time->Edit(), "30");
  EXPECT_EQ(Stored(CParamIndex(3600)), "30");

  Choose(page.Control<QComboBox>(1330), "Always allow switch off");
  EXPECT_EQ(Stored(CParamIndex(3698)), "1");
  Choose(page.Control<QComboBox>(1575), "Default Quick Group");
  EXPECT_EQ(Stored(CParamIndex(3647)), "1");
}

class HelpHidingHost : public RuleFilePageHost {
 public:
  HelpHidingHost() { hiding.hidden = {3607, 3608, 3690, 3695, 3793}; }
  CEditingStore& Store() override { return hiding; }
  HidingStoreAccess hiding{store};
};

// The LED lists stay enabled while they show, whatever their rules say; the help box hides with
// its four settings.
TEST_F(UserIfTabTest, AdditionalUiParametersShowTheirBoxAndGridByTheirParameters) {
  auto& page = Shown<CParaSoftKeyUiPara>(3);
  CGridControl& grid = *page.Grid(1000);
  EXPECT_EQ(grid.GetCellIndex(9, 0), CParamIndex(3615));
  EXPECT_EQ(grid.GetRowTitle(9), "Additional UI Parameter 10");
  Choose(page.Control<QComboBox>(1276), "ENABLED");
  EXPECT_EQ(Stored(CParamIndex(6803)), "1");
  TypeAndLeave(page.Control<QLineEdit>(1271), "300");
  EXPECT_EQ(Stored(CParamIndex(3608)), "300");
  EXPECT_EQ(page.Control<QLineEdit>(1271)->maxLength(), 5);

  HelpHidingHost hidingHost;
  CParaSoftKeyUiPara hidden(hidingHost);
  hidden.show();
  EXPECT_TRUE(hidden.Control(1268)->parentWidget()->isHidden());
  EXPECT_FALSE(hidden.Control(1282)->isVisible());
  EXPECT_TRUE(hidden.Control(1276)->isVisible());
}

}  // namespace
