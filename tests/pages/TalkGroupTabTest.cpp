// The Talk Group tab in a form view over a default customisation: the tree and its walk, the
// remembered talk group, the Talk Group Parameters page's entry selection and cascades, the list
// operations with every reference to a talk group, the multigroup and UDSL grids and the PGS
// page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "CsaLines.h"
#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/EntryControls.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "pages/talkgroup/TalkGroupTabContainer.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {

using List = CTalkGroupList;

class TalkGroupTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kTalkGroupTab) = {};
    TabViewTest::SetUp();
  }
  CTalkGroupTabContainer& Enter(int type = 1) {
    RememberedPage(kTalkGroupTab).lastItem = RememberedPage(kTalkGroupTab).lastPageType = type;
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kTalkGroupTab, false, true);
    return *dynamic_cast<CTalkGroupTabContainer*>(view.GetTabWindow());
  }
  template <class Page = CParaTalkGroup>
  Page& Shown(int type = 1) {
    CTalkGroupTabContainer& container = Enter(type);
    return *dynamic_cast<Page*>(container.GetPage());
  }
  void Set(const CParamIndex& index, const std::string& text) { host.access.SetText(index, text); }
  long Number(const CParamIndex& index) { return host.rules.GetStoredNumber(index); }
  long Field(int entry, int field) { return Number(List::FieldIndex(entry, field)); }
  // Entries 1 to `count` in use, entry g numbered `numbers[g - 1]` (or about 100 + g) and named
  // "TG<g>"; the rest of the table not in use.
  void FillGroups(int count, std::vector<int> numbers = {}) {
    for (int entry = 1; entry <= count; ++entry) {
      const int number =
          entry <= static_cast<int>(numbers.size()) ? numbers[entry - 1] : 100 + entry % 1900;
      Set(List::FieldIndex(entry, List::kNumber), std::to_string(number));
      Set(List::FieldIndex(entry, List::kAlias), "TG" + std::to_string(entry));
    }
  }
  // One reference of each kind to `entry`: multigroup 0 row 0, UDSL 2 row 0, trunked quick
  // group 0 and folder 3 slot 0 (folder 3 holds only it).
  struct References {
    long multigroup, udsl, quickGroup, folder;
    bool operator==(const References&) const = default;
  };
  References ReferencesAt(int slot) {
    return {Number(List::MultigroupMember(0, slot)), Number(List::UdslMember(2, slot)),
            Number(CParamIndex(3471, slot)), Number(List::FolderMember(3, slot))};
  }
  void SetReferences(int slot, long entry) {
    for (const CParamIndex& index : {List::MultigroupMember(0, slot), List::UdslMember(2, slot),
                                     CParamIndex(3471, slot), List::FolderMember(3, slot)})
      Set(index, std::to_string(entry));
  }
  // What was typed reaches the page as the edit is left, whichever control holds the focus.
  static void Report(CPageEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setModified(true);
    emit edit->focusLost();
  }
  QPushButton* Button(CParaTalkGroup& page, int id) {
    return qobject_cast<QPushButton*>(page.Control(id));
  }
  void Choose(QWidget* control, int item) {
    auto* combo = qobject_cast<QComboBox*>(control);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
  }

  MessageRecorder messages;
};

TEST_F(TalkGroupTabTest, TheTreeAndTheWalkOfTypeNumbers) {
  CTalkGroupTabContainer& container = Enter();
  std::vector<int> types;
  for (QTreeWidgetItemIterator it(container.Tree()); *it; ++it)
    types.push_back((*it)->data(0, Qt::UserRole).toInt());
  EXPECT_EQ(types, std::vector<int>(
                       {1, 20, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 7, 8}));

  struct Walk {
    int from;
    bool forward;
    int to;  // 0: out of range
  };
  for (const Walk& walk :
       {Walk{1, true, 3}, Walk{8, true, 10}, Walk{19, true, 20}, Walk{20, true, 0},
        Walk{3, false, 1}, Walk{10, false, 8}, Walk{1, false, 0}}) {
    SCOPED_TRACE(walk.from);
    CTalkGroupTabContainer& shown = Enter(walk.from);
    bool outOfRange = false;
    const bool moved = walk.forward ? shown.NextPage(&outOfRange) : shown.PreviousPage(&outOfRange);
    EXPECT_EQ(moved, walk.to != 0);
    EXPECT_EQ(outOfRange, walk.to == 0);
    if (walk.to) {
      EXPECT_EQ(shown.GetPageType(), walk.to);
    }
  }
  bool outOfRange = true;
  EXPECT_FALSE(Enter().SelectPage(9, &outOfRange));
  EXPECT_FALSE(outOfRange);
  EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + 1555);
  Enter(5);
  EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + 246);
}

TEST_F(TalkGroupTabTest, TheTabComesBackOnTheTalkGroupLastShown) {
  FillGroups(60);
  Shown().SelectGroup(57, true);
  view.SelectTab(kNoTab, true, true);
  view.SelectTab(kTalkGroupTab, true, true);
  auto* page = dynamic_cast<CParaTalkGroup*>(
      dynamic_cast<CTalkGroupTabContainer*>(view.GetTabWindow())->GetPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetRecordNumber(), 57);
  EXPECT_EQ(qobject_cast<QLineEdit*>(page->Control(1231))->text(), "57");
}

// The default radio (BK1) takes 200 talk groups.
TEST_F(TalkGroupTabTest, TheEntrySelectorKeepsToTheEntriesInUse) {
  FillGroups(200);
  CParaTalkGroup& page = Shown();
  auto* entry = qobject_cast<QLineEdit*>(page.Control(1231));
  const std::pair<const char*, int> cases[] = {{"0", 1},   {"2001", 200}, {"-5", 200},
                                               {"abc", 1}, {"201", 200},  {"17", 17}};
  for (const auto& [typed, shown] : cases) {
    SCOPED_TRACE(typed);
    entry->setFocus();
    entry->setText(typed);
    entry->setModified(true);
    entry->clearFocus();
    EXPECT_EQ(page.GetRecordNumber(), shown);
    EXPECT_EQ(entry->text(), QString::number(shown));
  }
  // Typing digits one by one chooses as it goes.
  entry->setFocus();
  entry->selectAll();
  QTest::keyClicks(entry, "42");
  EXPECT_EQ(page.GetRecordNumber(), 42);
  EXPECT_EQ(host.modified, 0);
  // A full list for this radio: nothing more can be inserted.
  EXPECT_FALSE(Button(page, 1335)->isEnabled());
  EXPECT_FALSE(Button(page, 1336)->isEnabled());
  EXPECT_TRUE(Button(page, 1337)->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TalkGroupTabTest, AnOlderRadioShowsNoEntryPast200AndANewerOneTakes2000) {
  FillGroups(250);
  CParaTalkGroup& page = Shown();
  page.SelectGroup(250, false);
  EXPECT_EQ(page.GetRecordNumber(), 200);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("You are attempting to dispaly Group 250"), std::string::npos);
  EXPECT_FALSE(page.SelectGroup(2001, false));
  EXPECT_EQ(page.GetRecordNumber(), 200);

  host.SetRadio("BK7", "TS");
  CParaTalkGroup& newer = Shown();
  newer.SelectGroup(250, false);
  EXPECT_EQ(newer.GetRecordNumber(), 250);
  EXPECT_TRUE(Button(newer, 1335)->isEnabled());
}

TEST_F(TalkGroupTabTest, AnEmptyTableOffersOnlyInsertNew) {
  CParaTalkGroup& page = Shown();
  for (int id : {1026, 1027, 1338, 1339, 1337, 1336, 1405})
    EXPECT_FALSE(Button(page, id)->isEnabled()) << id;
  EXPECT_TRUE(Button(page, 1335)->isEnabled());
  EXPECT_EQ(page.Control(1232)->findChild<QLineEdit*>()->text(), "2047");
  EXPECT_FALSE(page.Control(1233)->isEnabled());

  Button(page, 1335)->click();
  EXPECT_EQ(page.CountGroups(), 1);
  EXPECT_EQ(Field(1, List::kNumber), 0);
  EXPECT_EQ(page.GetRecordNumber(), 1);
  EXPECT_TRUE(page.Control(1233)->isEnabled());
}

// An entry not in use shows "2047" whatever 16-bit Number it holds (its text leaves out bit
// 15, so 0x8123 reads as 291 there); showing it, leaving its Number edit and leaving the page
// keep the Number stored, and a list operation moves it whole.
TEST_F(TalkGroupTabTest, AnEntryNotInUseKeepsItsNumber) {
  for (const char* stored : {"65535", "33059"}) {
    SCOPED_TRACE(stored);
    Set(List::FieldIndex(1, List::kNumber), stored);
    CTalkGroupTabContainer& container = Enter();
    auto& page = *dynamic_cast<CParaTalkGroup*>(container.GetPage());
    EXPECT_EQ(page.CountGroups(), 0);
    auto* number = page.Control(1232)->findChild<QLineEdit*>();
    EXPECT_EQ(number->text(), "2047");
    EXPECT_FALSE(page.Control(1233)->isEnabled());
    EXPECT_FALSE(page.IsErrorPending());
    number->setFocus();
    number->clearFocus();
    EXPECT_TRUE(container.ValidatePage());
    view.SelectTab(kNoTab, false, true);
    EXPECT_EQ(Field(1, List::kNumber), std::stol(stored));
    EXPECT_EQ(host.modified, 0);
  }

  FillGroups(2);
  Set(List::FieldIndex(3, List::kNumber), "33059");
  CParaTalkGroup& page = Shown();
  EXPECT_EQ(page.CountGroups(), 2);
  Button(page, 1337)->click();  // delete entry 1: the entry not in use moves up whole
  EXPECT_EQ(Field(2, List::kNumber), 33059);
  EXPECT_EQ(page.CountGroups(), 1);
}

// The attributes a talk group's lists make and the static cipher keys it offers are stored: a
// direct-mode entry that does not monitor the gateway and keeps its multigroup number (41), a
// trunked member of multigroup 1 that does not monitor it either (38), and key 8 as 7.
TEST_F(TalkGroupTabTest, EveryModeAndKeyTheListsMakeIsStored) {
  host.SetRadio("BK7", "TS");  // a gateway radio offers Gateway Monitoring
  FillGroups(2);
  Set(List::FieldIndex(1, List::kMode), "10");  // trunked member of multigroup 2
  Set(List::FieldIndex(2, List::kMode), "32");  // trunked, not monitoring the gateway
  CParaTalkGroup& page = Shown();
  Choose(page.Control(1236), 1);  // DIRECT MODE
  Choose(page.Control(1258), 1);  // Do not monitor
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Field(1, List::kMode), 41);

  auto* keys = qobject_cast<QComboBox*>(page.Control(1237));
  ASSERT_EQ(keys->count(), 8);
  EXPECT_EQ(keys->itemText(7), "8");
  Choose(keys, 7);
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Field(1, 7), 7);

  page.SelectGroup(2, true);
  Choose(page.Control(1137), 1);  // MULTIGROUP
  Choose(page.Control(1138), 1);  // Multi Group 1
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Field(2, List::kMode), 38);
  EXPECT_TRUE(page.ValidatePage());
}

// A mode a file brought with a bit past the six the lists show: a choice of mode or kind replaces
// the bits shown, as a multigroup number does, so the value it makes is one the rule takes.
TEST_F(TalkGroupTabTest, AModeOrKindChoiceMendsAModeAFileBroughtPastItsBits) {
  FillGroups(1);
  struct Case {
    const char* stored;
    int list, item;
    long expected;
  };
  for (const Case& c : {Case{"64", 1236, 1, 1},      // DIRECT MODE
                        Case{"65", 1236, 0, 0},      // TRUNKED
                        Case{"128", 1137, 1, 2},     // MULTIGROUP
                        Case{"66", 1138, 2, 10}}) {  // Multi Group 2
    Set(List::FieldIndex(1, List::kMode), c.stored);
    ASSERT_EQ(Field(1, List::kMode), std::stol(c.stored)) << "the store keeps what a file brings";
    CParaTalkGroup& page = Shown();
    Choose(page.Control(c.list), c.item);
    EXPECT_FALSE(page.IsErrorPending()) << c.stored << ": " << host.status;
    EXPECT_EQ(Field(1, List::kMode), c.expected) << c.stored;
  }
}

TEST_F(TalkGroupTabTest, ModeAndGroupChoicesCascade) {
  FillGroups(3);
  Set(List::FieldIndex(2, List::kUdslGroup), "1");
  Set(List::FieldIndex(2, List::kUdslNumber), "4");
  Set(List::FieldIndex(2, 3), "262 1 1002");
  CParaTalkGroup& page = Shown();
  page.SelectGroup(2, false);
  QWidget* group = page.Control(1137);
  EXPECT_EQ(qobject_cast<QComboBox*>(group)->currentIndex(), 2);
  EXPECT_TRUE(page.Control(1139)->isEnabled());

  Choose(page.Control(1236), 1);  // DIRECT MODE
  EXPECT_EQ(Field(2, List::kMode) & 0x03, 1);
  EXPECT_EQ(Field(2, List::kUdslGroup), 0);  // no longer a UDSL group
  EXPECT_EQ(Field(2, List::kUdslNumber), 0);
  EXPECT_EQ(Field(2, 8), 4);
  EXPECT_EQ(qobject_cast<QComboBox*>(group)->currentIndex(), 0);
  EXPECT_FALSE(group->isEnabled());
  EXPECT_FALSE(page.Control(1138)->isEnabled());
  EXPECT_FALSE(page.Control(1139)->isEnabled());
  EXPECT_TRUE(page.Control(1229)->isEnabled());
  EXPECT_FALSE(page.Control(1258)->isEnabled());  // no gateway on a BK1

  Choose(page.Control(1236), 0);  // TRUNKED
  Choose(group, 2);               // UDSL
  EXPECT_EQ(Field(2, List::kUdslGroup), 1);
  EXPECT_EQ(Field(2, List::kMode) & 0x02, 0);
  EXPECT_EQ(Stored(List::FieldIndex(2, 3)), "0:0:0");
  Choose(group, 1);  // MULTIGROUP
  EXPECT_EQ(Field(2, List::kMode) & 0x02, 2);
  EXPECT_EQ(Field(2, List::kUdslGroup), 0);
  EXPECT_TRUE(page.Control(1138)->isEnabled());
  Choose(page.Control(1138), 3);
  EXPECT_EQ((Field(2, List::kMode) >> 2) & 3, 3);
  EXPECT_TRUE(page.ValidatePage());
}

// While the page holds on a refused Number, a choice in a list the page fills itself is refused
// with it: every list shows the entry's stored values again, those a mode or kind would have
// changed with it too, and the Number keeps the page. So are the Alias and the Frequency typed
// meanwhile: they show their stored values again. Entry 1 is a trunked UDSL group, entry 2 a
// direct-mode group with static key 3.
TEST_F(TalkGroupTabTest, ListChoicesRefusedWhileTheNumberIsInErrorShowTheStoredValues) {
  FillGroups(2);
  Set(List::FieldIndex(1, List::kUdslGroup), "1");
  Set(List::FieldIndex(1, List::kUdslNumber), "4");
  Set(List::FieldIndex(2, List::kMode), "1");
  Set(List::FieldIndex(2, 7), "2");
  struct Case {
    int entry;
    std::vector<std::pair<int, int>> choices;  // list, item
    const char* mode;
    const char* group;
    const char* udslNumber;
    const char* staticKey;
  };
  const Case cases[] = {
      {1, {{1236, 1}, {1137, 1}, {1137, 0}}, "TRUNKED", "UDSL", "4", "1"},
      {2, {{1237, 6}, {1236, 0}}, "DIRECT MODE", "SINGLE", "Reserved", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    CParaTalkGroup& page = Shown();
    page.SelectGroup(c.entry, false);
    TypeAndLeave(page.Control(1232)->findChild<QLineEdit*>(), "3000");
    ASSERT_TRUE(page.IsErrorPending());
    const std::string status = host.status;
    const auto fields = [this, &c] {
      std::vector<std::string> stored;
      for (int field = 1; field <= 10; ++field)
        stored.push_back(Stored(List::FieldIndex(c.entry, field)));
      return stored;
    };
    const std::vector<std::string> before = fields();
    const auto shown = [&page](int id) { return page.Control<QComboBox>(id)->currentText(); };

    for (const auto& [list, item] : c.choices) {
      SCOPED_TRACE(list);
      ASSERT_TRUE(page.Control(list)->isEnabled());
      Choose(page.Control(list), item);
      EXPECT_EQ(shown(1236), c.mode);
      EXPECT_EQ(shown(1137), c.group);
      EXPECT_EQ(shown(1139), c.udslNumber);
      EXPECT_EQ(shown(1237), c.staticKey);
      EXPECT_EQ(fields(), before);
      EXPECT_EQ(host.status, status);
      EXPECT_TRUE(page.IsErrorPending());
    }
    auto* alias = page.Control<CPageEdit>(1233);
    CPageEdit* frequency = page.Control<CSpinEdit>(1229)->Edit();
    const QString frequencyShown = frequency->text();
    Report(alias, "NEW");
    EXPECT_EQ(alias->text().toStdString(), "TG" + std::to_string(c.entry));
    if (frequency->isEnabled()) {
      Report(frequency, "380");
      EXPECT_EQ(frequency->text(), frequencyShown);
    }
    EXPECT_EQ(fields(), before);
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_EQ(page.Control(1232)->findChild<QLineEdit*>()->text(), "3000");
    EXPECT_FALSE(page.ValidatePage());
    page.SetToDefault();
  }
}

// The other way round: while the page holds on a refused Frequency, a Number or Alias typed
// meanwhile shows the stored value again, and the Frequency keeps what was typed.
TEST_F(TalkGroupTabTest, EditsRefusedWhileTheFrequencyIsInErrorShowTheStoredValues) {
  FillGroups(1);
  Set(List::FieldIndex(1, List::kMode), "1");
  CParaTalkGroup& page = Shown();
  CPageEdit* frequency = page.Control<CSpinEdit>(1229)->Edit();
  CPageEdit* number = page.Control<CSpinEdit>(1232)->Edit();
  auto* alias = page.Control<CPageEdit>(1233);
  ASSERT_TRUE(frequency->isEnabled());
  Report(frequency, "1");
  ASSERT_TRUE(page.IsErrorPending());
  Report(number, "5");
  EXPECT_EQ(number->text(), "101");
  Report(alias, "NEW");
  EXPECT_EQ(alias->text(), "TG1");
  EXPECT_EQ(frequency->text(), "1");
  EXPECT_EQ(Field(1, List::kNumber), 101);
  EXPECT_EQ(Stored(List::FieldIndex(1, List::kAlias)), "TG1");
  EXPECT_TRUE(page.IsErrorPending());
  page.SetToDefault();
}

// A member cell whose commit is refused while the page holds on another member shows the stored
// value again: a class of usage keeps no choice, a member no typed number, that the store does
// not hold. Multigroup 1 and UDSL 3 (indices 0 and 2), members 1 to 3 in use in each.
TEST_F(TalkGroupTabTest, MemberCellsRefusedWhileAnotherIsInErrorShowTheStoredValues) {
  struct Case {
    int type;
    CParamIndex (*member)(int, int);
    int index;
    int usage;  // the class-of-usage parameter
  };
  const Case cases[] = {{3, List::MultigroupMember, 0, 3395}, {12, List::UdslMember, 2, 3361}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (int row = 0; row < 3; ++row) {
      Set(c.member(c.index, row), std::to_string(row + 1));
      Set(CParamIndex(c.usage, c.index, row), "2");
    }
    auto& page = Shown<CParaTalkMulti>(c.type);
    CGridControl& grid = *page.Grid();
    int type = 0;
    CGridEdit* held = grid.LogicalToPhysical(1, 0, &type)->edit;
    held->setText("3000");
    grid.OnEditChanged(1, 0, held);
    ASSERT_TRUE(page.IsErrorPending());

    QComboBox* usage = grid.LogicalToPhysical(2, 1, &type)->combo;
    const QString usageShown = usage->currentText();
    Choose(usage, 2);
    EXPECT_EQ(usage->currentText(), usageShown);
    EXPECT_EQ(Stored(CParamIndex(c.usage, c.index, 2)), "2");

    CGridEdit* other = grid.LogicalToPhysical(2, 0, &type)->edit;
    const QString otherShown = other->text();
    other->setText("7");
    other->setModified(true);
    grid.OnEditChanged(2, 0, other);
    EXPECT_EQ(other->text(), otherShown);
    EXPECT_FALSE(other->isModified());
    EXPECT_EQ(Number(c.member(c.index, 2)), 3);

    EXPECT_EQ(held->text(), "3000");
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_FALSE(page.ValidatePage());
    page.SetToDefault();
  }
}

// A typed Number is refused past the 2000 the page takes, though its rule would take up to 2046:
// the message names the range that may be typed and the Number that Set to Default stores.
TEST_F(TalkGroupTabTest, TypedValuesOutOfRangeAreRefusedAndChangeNothing) {
  FillGroups(3);
  CParaTalkGroup& page = Shown();
  auto* number = page.Control(1232)->findChild<QLineEdit*>();
  for (const char* typed : {"2030", "3000"}) {
    SCOPED_TRACE(typed);
    TypeAndLeave(number, typed);
    EXPECT_TRUE(page.IsErrorPending());
    EXPECT_EQ(host.status, "Param 3300[1][1]: Value out of Range (Range:0 to 2000, Default:0)");
    EXPECT_EQ(Field(1, List::kNumber), 101);
  }
  host.UserActs();
  page.SetToDefault();  // the Number's default is a number in use
  EXPECT_EQ(Field(1, List::kNumber), 0);
  EXPECT_EQ(host.status, "Param 3300[1][1]: Set to 0 to keep talk group 1 in use");
  EXPECT_FALSE(page.IsErrorPending());

  auto* alias = qobject_cast<QLineEdit*>(page.Control(1233));
  TypeAndLeave(alias, "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(Stored(List::FieldIndex(1, List::kAlias)), "ABCDEFGHIJKLMNOP");
}

// An alias longer than its rule takes, as a file brings it, is shown whole and a visit keeps it:
// leaving the page holds the user on it with its message until it is mended.
TEST_F(TalkGroupTabTest, ARefusedAliasIsHeldWithItsMessageNotCutByAVisit) {
  FillGroups(2);
  LoadCsaLines(host, {R"([3300.1.2] = STRING "ABCDEFGHIJKLMNOPQ")"});
  const CParamIndex aliasIndex = List::FieldIndex(1, List::kAlias);
  CTalkGroupTabContainer& container = Enter();
  auto& page = *dynamic_cast<CParaTalkGroup*>(container.GetPage());
  auto* alias = qobject_cast<QLineEdit*>(page.Control(1233));
  EXPECT_EQ(alias->text(), "ABCDEFGHIJKLMNOPQ");

  EXPECT_FALSE(container.ValidatePage());
  EXPECT_EQ(Stored(aliasIndex), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(host.status, "Param 3300[1][2]: String Too Long");
  EXPECT_EQ(QApplication::focusWidget(), alias);
  EXPECT_EQ(host.modified, 0);

  alias->end(false);
  QTest::keyClick(alias, Qt::Key_Backspace);
  alias->clearFocus();
  EXPECT_EQ(Stored(aliasIndex), "ABCDEFGHIJKLMNOP");
  EXPECT_TRUE(container.ValidatePage()) << host.status;
}

// The page takes no typed Number above 2000, but a Number above 2000 that its rule takes, as a
// file or the radio gives it, is shown, stepped past and left as stored.
TEST_F(TalkGroupTabTest, AStoredNumberAbove2000IsKeptWhereATypedOneIsRefused) {
  FillGroups(3, {5, 2032, 7});
  CTalkGroupTabContainer& container = Enter();
  auto& page = *dynamic_cast<CParaTalkGroup*>(container.GetPage());
  Button(page, 1027)->click();  // Next >>
  ASSERT_EQ(page.GetRecordNumber(), 2);
  auto* number = page.Control(1232)->findChild<QLineEdit*>();
  EXPECT_EQ(number->text(), "2032");
  number->setFocus();
  number->clearFocus();
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  Button(page, 1027)->click();
  EXPECT_EQ(page.GetRecordNumber(), 3) << host.status;
  Button(page, 1026)->click();  // << Prev
  EXPECT_TRUE(container.ValidatePage()) << host.status;
  EXPECT_EQ(host.modified, 0);

  TypeAndLeave(number, "2033");
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Field(2, List::kNumber), 2032);
  EXPECT_EQ(host.modified, 0);
}

// A new talk group takes the rule defaults as the store keeps them: its direct-mode frequency
// is channel 2400 (380 MHz in band TS), so choosing DIRECT MODE leaves the page free; its class
// of usage is one the page offers and shows, not the class of the entry shown before. Set to
// Default on a refused frequency stores that channel.
TEST_F(TalkGroupTabTest, ANewTalkGroupTakesItsDefaultsAsStored) {
  FillGroups(2);
  Set(List::FieldIndex(1, 8), "7");  // entry 1 always scanned
  CParaTalkGroup& page = Shown();
  Button(page, 1335)->click();  // Insert New after entry 1
  ASSERT_EQ(page.GetRecordNumber(), 2);
  EXPECT_EQ(Field(2, List::kFrequency), 2400);
  EXPECT_EQ(Field(2, 8), 3);
  auto* classOfUsage = qobject_cast<QComboBox*>(page.Control(1355));
  EXPECT_EQ(classOfUsage->currentText(), "4: Normal Group - PGS Normal Priority");

  Choose(page.Control(1236), 1);  // DIRECT MODE
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  auto* frequency = page.Control(1229)->findChild<QLineEdit*>();
  EXPECT_EQ(frequency->text(), "380.0000");
  TypeAndLeave(frequency, "999");
  ASSERT_TRUE(page.IsErrorPending());
  page.SetToDefault();
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(Field(2, List::kFrequency), 2400);
  EXPECT_EQ(frequency->text(), "380.0000");
  EXPECT_TRUE(page.ValidatePage());
}

// A refused value keeps the page on its entry, and the selector goes on naming it.
TEST_F(TalkGroupTabTest, ARefusedRecordChangeLeavesTheSelectorOnTheEntryEdited) {
  FillGroups(5);
  CParaTalkGroup& page = Shown();
  page.SelectGroup(2, false);
  TypeAndLeave(page.Control(1232)->findChild<QLineEdit*>(), "3000");
  ASSERT_TRUE(page.IsErrorPending());
  auto* entry = qobject_cast<QLineEdit*>(page.Control(1231));
  entry->selectAll();
  QTest::keyClicks(entry, "4");
  EXPECT_EQ(page.GetRecordNumber(), 2);
  EXPECT_EQ(entry->text(), "2");
}

// The talk groups move as a 3-cycle; each reference is mapped once.
TEST_F(TalkGroupTabTest, SortingMovesEveryReferenceWithItsTalkGroup) {
  FillGroups(3, {30, 10, 20});
  Set(List::FieldIndex(4, List::kNumber), "2047");
  Set(List::FieldIndex(5, List::kNumber), "5");  // a stale entry past the end of the list
  for (int slot = 0; slot < 3; ++slot) SetReferences(slot, slot + 1);
  CParaTalkGroup& page = Shown();
  Button(page, 1338)->click();

  EXPECT_EQ(Field(1, List::kNumber), 10);
  EXPECT_EQ(Field(2, List::kNumber), 20);
  EXPECT_EQ(Field(3, List::kNumber), 30);
  EXPECT_EQ(Field(5, List::kNumber), 5);
  EXPECT_EQ(Stored(List::FieldIndex(3, List::kAlias)), "TG1");
  // Entry 1 moved to 3, 2 to 1, 3 to 2.
  EXPECT_EQ(ReferencesAt(0), (References{3, 3, 3, 3}));
  EXPECT_EQ(ReferencesAt(1), (References{1, 1, 1, 1}));
  EXPECT_EQ(ReferencesAt(2), (References{2, 2, 2, 2}));
  EXPECT_GT(host.modified, 0);

  Set(List::FieldIndex(1, List::kAlias), "beta");
  Set(List::FieldIndex(2, List::kAlias), "Zulu");
  Set(List::FieldIndex(3, List::kAlias), "alpha");
  Button(page, 1339)->click();  // upper case first
  EXPECT_EQ(Stored(List::FieldIndex(1, List::kAlias)), "Zulu");
  EXPECT_EQ(Stored(List::FieldIndex(2, List::kAlias)), "alpha");
  EXPECT_EQ(Stored(List::FieldIndex(3, List::kAlias)), "beta");
}

TEST_F(TalkGroupTabTest, InsertCopyMakesRoomAndReferencesFollow) {
  FillGroups(7);
  SetReferences(0, 5);
  SetReferences(1, 6);
  CParaTalkGroup& page = Shown();
  page.SelectGroup(5, false);
  Button(page, 1336)->click();
  EXPECT_EQ(page.CountGroups(), 8);
  EXPECT_EQ(page.GetRecordNumber(), 6);
  EXPECT_EQ(Stored(List::FieldIndex(6, List::kAlias)), "TG5");
  EXPECT_EQ(Stored(List::FieldIndex(7, List::kAlias)), "TG6");
  EXPECT_EQ(ReferencesAt(0), (References{5, 5, 5, 5}));
  EXPECT_EQ(ReferencesAt(1), (References{7, 7, 7, 7}));
}

TEST_F(TalkGroupTabTest, InsertNewAt1999FillsTheTable) {
  host.SetRadio("BK7", "TS");
  FillGroups(1999);
  SetReferences(0, 1999);
  SetReferences(1, 1998);
  CParaTalkGroup& page = Shown();
  page.SelectGroup(1999, false);
  ASSERT_TRUE(Button(page, 1335)->isEnabled());
  Button(page, 1335)->click();
  EXPECT_EQ(page.CountGroups(), 2000);
  EXPECT_EQ(page.GetRecordNumber(), 2000);
  EXPECT_EQ(Field(2000, List::kNumber), 0);
  EXPECT_EQ(Stored(List::FieldIndex(1999, List::kAlias)), "TG1999");
  EXPECT_EQ(ReferencesAt(0), (References{1999, 1999, 1999, 1999}));
  EXPECT_EQ(ReferencesAt(1), (References{1998, 1998, 1998, 1998}));
  EXPECT_FALSE(Button(page, 1335)->isEnabled());
  EXPECT_FALSE(Button(page, 1336)->isEnabled());
}

// Deleting the last entry in use takes it out of every list, which closes up; the lists of
// other talk groups are left as they were, the selected group of a multigroup included.
TEST_F(TalkGroupTabTest, DeletingTheLastEntryTakesItOutOfEveryList) {
  FillGroups(4);
  SetReferences(0, 2);
  SetReferences(1, 4);
  SetReferences(2, 3);
  Set(List::MultigroupMember(0, 9), "4");  // the last row holds it too
  Set(List::MultigroupUsage(0, 0), "3");
  Set(List::MultigroupUsage(0, 2), "5");
  Set(List::MultigroupMember(1, 0), "1");
  Set(List::MultigroupUsage(1, 0), "3");
  Set(CParamIndex(3805, 3), "1");  // folder 3 enabled
  CParaTalkGroup& page = Shown();
  page.SelectGroup(4, false);
  std::vector<std::string> questions, told;
  CMessage::SetPresenter([&](CMessage::Kind, const std::string& text, unsigned buttons) {
    (buttons == mb::YESNO ? questions : told).push_back(text);
    return IDYES;
  });
  Button(page, 1337)->click();
  CMessage::SetPresenter({});
  EXPECT_EQ(questions.size(), 3u);  // multigroup, UDSL and folder questions
  ASSERT_EQ(told.size(), 1u);       // and one box of what no longer names it
  EXPECT_NE(told[0].find("Param 3471[1]: trunked quick group 2 named talk group 4"),
            std::string::npos)
      << told[0];

  EXPECT_EQ(page.CountGroups(), 3);
  EXPECT_EQ(page.GetRecordNumber(), 3);
  // The lists close up; a quick group, which the radio selects by its place, is freed there.
  EXPECT_EQ(ReferencesAt(0), (References{2, 2, 2, 2}));
  EXPECT_EQ(ReferencesAt(1), (References{3, 3, List::kEmpty, 3}));
  EXPECT_EQ(ReferencesAt(2), (References{List::kEmpty, List::kEmpty, 3, List::kEmpty}));
  EXPECT_EQ(Number(List::MultigroupMember(0, 9)), List::kEmpty);
  EXPECT_EQ(Number(List::MultigroupUsage(0, 1)), 5);  // moved up with its member
  EXPECT_EQ(Number(List::MultigroupUsage(0, 0)), 4);  // the selected group's class again
  EXPECT_EQ(Number(List::MultigroupUsage(1, 0)), 3);  // never held it
  EXPECT_EQ(Field(2000, List::kNumber), 2047);
  EXPECT_EQ(Field(2000, List::kUdslNumber), 31);
}

TEST_F(TalkGroupTabTest, DeleteRenumbersReferencesAboveAndNoStopsIt) {
  FillGroups(5);
  SetReferences(0, 2);
  SetReferences(1, 5);
  Set(CParamIndex(3805, 3), "1");
  CParaTalkGroup& page = Shown();
  page.SelectGroup(2, false);
  CMessage::SetPresenter([](CMessage::Kind, const std::string&, unsigned) { return IDNO; });
  Button(page, 1337)->click();
  EXPECT_EQ(page.CountGroups(), 5);
  EXPECT_EQ(ReferencesAt(0), (References{2, 2, 2, 2}));

  CMessage::SetPresenter([](CMessage::Kind, const std::string&, unsigned) { return IDYES; });
  Button(page, 1337)->click();
  EXPECT_EQ(page.CountGroups(), 4);
  EXPECT_EQ(ReferencesAt(0), (References{4, 4, List::kEmpty, 4}));
  EXPECT_EQ(Number(CParamIndex(3471, 1)), 4);
  EXPECT_EQ(Stored(List::FieldIndex(2, List::kAlias)), "TG3");
  CMessage::SetPresenter({});
}

// A UDSL's selected member and the default quick group name their rows: a delete of a talk group
// before them leaves them naming the same talk group, and one of the talk group they name leaves
// the selection naming none; the user is told of every value that no longer names its talk group.
TEST_F(TalkGroupTabTest, ADeleteKeepsTheSelectionsOnTheirTalkGroupsOrTellsWhy) {
  FillGroups(6);
  for (int row = 0; row < 4; ++row) {
    Set(List::UdslMember(0, row), std::to_string(row + 3));
    Set(CParamIndex(3471, row), std::to_string(row + 3));
  }
  Set(CParamIndex(3362, 0), "1");  // talk group 4
  Set(CParamIndex(3470), "2");     // quick group 2, talk group 4
  std::vector<std::string> told;
  CMessage::SetPresenter([&](CMessage::Kind, const std::string& text, unsigned buttons) {
    if (buttons != mb::YESNO) told.push_back(text);
    return IDYES;
  });
  CParaTalkGroup& page = Shown();
  page.SelectGroup(3, false);
  Button(page, 1337)->click();
  EXPECT_EQ(Number(List::UdslMember(0, 0)), 3);  // talk group 4, now entry 3
  EXPECT_EQ(Number(CParamIndex(3362, 0)), 0);
  EXPECT_EQ(Number(CParamIndex(3471, 0)), List::kEmpty);
  EXPECT_EQ(Number(CParamIndex(3471, 1)), 3);
  EXPECT_EQ(Number(CParamIndex(3470)), 2);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Param 3360[0][0]: "), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Param 3471[0]: "), std::string::npos) << told[0];

  page.SelectGroup(3, false);  // talk group 4
  Button(page, 1337)->click();
  EXPECT_EQ(Number(CParamIndex(3362, 0)), 255);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[1].find("Param 3362[0]: named member 1 of UDSL 1"), std::string::npos) << told[1];
  CMessage::SetPresenter({});
}

// On an older radio in XB, whose frequency texts step by two channels, an odd channel stays as
// stored when Next leaves its entry (in trunked mode too, where its control is disabled), and
// moves whole with its entry when another is copied or deleted or the list is re-ordered.
TEST_F(TalkGroupTabTest, AnOddChannelOfAnOlderRadioInXbIsKept) {
  host.SetRadio("AK1", "XB");
  FillGroups(3, {30, 10, 20});
  Set(List::FieldIndex(2, List::kMode), "1");  // direct mode: its frequency can be edited
  const long channels[] = {2401, 3001, 2403};
  for (int entry = 1; entry <= 3; ++entry)
    host.access.SetStoredNumber(List::FieldIndex(entry, List::kFrequency), channels[entry - 1]);
  const auto frequencies = [this](int count) {
    std::vector<long> shown;
    for (int entry = 1; entry <= count; ++entry) shown.push_back(Field(entry, List::kFrequency));
    return shown;
  };
  CParaTalkGroup& page = Shown();
  Button(page, 1027)->click();
  Button(page, 1027)->click();
  EXPECT_EQ(page.GetRecordNumber(), 3);
  EXPECT_EQ(frequencies(3), (std::vector<long>{2401, 3001, 2403}));
  EXPECT_EQ(host.modified, 0);

  page.SelectGroup(1, false);
  Button(page, 1336)->click();
  EXPECT_EQ(frequencies(4), (std::vector<long>{2401, 2401, 3001, 2403}));
  Button(page, 1338)->click();  // Numbers 30, 30, 10, 20
  EXPECT_EQ(frequencies(4), (std::vector<long>{3001, 2403, 2401, 2401}));
  page.SelectGroup(1, false);
  Button(page, 1337)->click();
  EXPECT_EQ(frequencies(3), (std::vector<long>{2403, 2401, 2401}));
}

// Enter stores the value typed and moves the focus to the next control of its group, round to
// the group's first; with no control focused it goes to the entry selector. Up and Down in the
// Number step it as the spin's buttons do.
TEST_F(TalkGroupTabTest, EnterCommitsAndMovesOnWithinTheGroupAndTheArrowsStepTheNumber) {
  FillGroups(3);
  auto& page = Shown();
  QLineEdit* number = page.Control<CSpinEdit>(1232)->Edit();
  auto* alias = page.Control<QLineEdit>(1233);
  number->setFocus();
  number->selectAll();
  QTest::keyClicks(number, "555");
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_EQ(Field(1, List::kNumber), 555);
  EXPECT_EQ(QApplication::focusWidget(), alias);

  QTest::keyClicks(alias, "Fire");
  QTest::keyClick(alias, Qt::Key_Enter);
  EXPECT_EQ(host.access.GetText(List::FieldIndex(1, List::kAlias)), "Fire");
  EXPECT_TRUE(page.GroupTsi()->isAncestorOf(QApplication::focusWidget()))
      << QApplication::focusWidget()->metaObject()->className();

  auto* cipherKey = page.Control<QComboBox>(1235);
  cipherKey->setFocus();
  QTest::keyClick(cipherKey, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), number)
      << QApplication::focusWidget()->metaObject()->className();

  QTest::keyClick(number, Qt::Key_Up);
  EXPECT_EQ(number->text(), "556");
  QTest::keyClick(number, Qt::Key_Up);
  QTest::keyClick(number, Qt::Key_Down);
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_EQ(Field(1, List::kNumber), 556);
  EXPECT_EQ(page.GetRecordNumber(), 1);

  QApplication::focusWidget()->clearFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&page, &enter);
  EXPECT_EQ(QApplication::focusWidget(), page.Control(1231));
}

TEST_F(TalkGroupTabTest, GotoReachesTheUdslAndTheTalkGroupField) {
  FillGroups(1100);
  host.SetRadio("BK7", "TS");
  Set(List::UdslMember(4, 2), "1");
  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  navigator.GotoParameter(CParamIndex(3361, 4, 2), true);
  auto* container = dynamic_cast<CTalkGroupTabContainer*>(view.GetTabWindow());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetPageType(), 14);
  navigator.GotoParameter(CParamIndex(3362, 9), true);
  EXPECT_EQ(container->GetPageType(), 19);
  navigator.GotoParameter(CParamIndex(3305, 17, 2), true);
  auto* page = dynamic_cast<CParaTalkGroup*>(container->GetPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetRecordNumber(), 1017);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TalkGroupTabTest, TheMemberCheckBoxesFillAndEmptyRows) {
  for (int row = 0; row < 3; ++row) Set(List::MultigroupMember(1, row), "2");
  auto& page = Shown<CParaTalkMulti>(4);
  CGridControl& grid = *page.Grid();
  EXPECT_EQ(grid.GetRowCheckText(2), "1");
  EXPECT_EQ(grid.GetRowCheckText(3), "0");
  EXPECT_FALSE(grid.IsCellEnabled(0, 1));  // the selected group's class is fixed
  EXPECT_TRUE(grid.IsCellEnabled(1, 1));
  EXPECT_FALSE(grid.IsCellEnabled(4, 0));

  grid.OnRowButtonClickedAt(5);
  for (int row : {3, 4, 5}) EXPECT_EQ(Number(List::MultigroupMember(1, row)), 1) << row;
  EXPECT_EQ(Number(List::MultigroupMember(1, 6)), List::kEmpty);
  grid.OnRowButtonClickedAt(1);
  for (int row = 1; row < 10; ++row)
    EXPECT_EQ(Number(List::MultigroupMember(1, row)), List::kEmpty);
  EXPECT_EQ(Number(List::MultigroupMember(1, 0)), 2);
  EXPECT_GT(host.modified, 0);
}

// A blank multigroup's first row is its selected group, whose one class the row shows.
TEST_F(TalkGroupTabTest, ABlankMultigroupShowsTheSelectedGroupsClassInItsFirstRow) {
  for (int type = 3; type <= 6; ++type) {
    SCOPED_TRACE(type);
    CGridControl& grid = *Shown<CParaTalkMulti>(type).Grid();
    int cellType = 0;
    EXPECT_EQ(grid.LogicalToPhysical(0, 1, &cellType)->combo->currentText(), "5: Selected Group");
    EXPECT_EQ(grid.LogicalToPhysical(1, 1, &cellType)->combo->currentText(),
              "4: Normal Group - PGS Normal Priority");
  }
}

// An older radio's members name its 200 talk groups: the member spins stop at 1 and 200.
TEST_F(TalkGroupTabTest, TheMemberSpinsOfAnOlderRadioStopAtItsTalkGroups) {
  Set(List::UdslMember(0, 0), "1");
  Set(List::UdslMember(0, 1), "200");
  auto& page = Shown<CParaTalkUDSL>(12);
  CGridControl& grid = *page.Grid();
  int type = 0;
  grid.LogicalToPhysical(0, 0, &type)->spin->Step(-1);
  grid.LogicalToPhysical(1, 0, &type)->spin->Step(1);
  EXPECT_FALSE(page.IsErrorPending()) << host.status;
  EXPECT_EQ(Number(List::UdslMember(0, 0)), 1);
  EXPECT_EQ(Number(List::UdslMember(0, 1)), 200);
}

// A class of usage the list does not offer (1, 6) shows no item and is kept: showing the entry
// and leaving it write nothing.
TEST_F(TalkGroupTabTest, AClassOfUsageTheListLacksIsKept) {
  FillGroups(2);
  Set(List::FieldIndex(1, 8), "6");
  Set(List::FieldIndex(2, 8), "1");
  CParaTalkGroup& page = Shown();
  auto* classOfUsage = qobject_cast<QComboBox*>(page.Control(1355));
  EXPECT_EQ(classOfUsage->currentIndex(), -1);
  EXPECT_TRUE(page.SelectGroup(2, true));
  EXPECT_EQ(classOfUsage->currentIndex(), -1);
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(Field(1, 8), 6);
  EXPECT_EQ(Field(2, 8), 1);
  EXPECT_EQ(host.modified, 0);
}

TEST_F(TalkGroupTabTest, TheUdslSelectedGroupAndThePgsPrioritiesShowTheirItems) {
  Set(CParamIndex(3362, 2), "255");
  auto& udsl = Shown<CParaTalkUDSL>(12);
  auto* selected = udsl.Control<QComboBox>(1474);
  EXPECT_EQ(selected->currentText(), "None");
  Choose(selected, 3);
  EXPECT_EQ(Stored(CParamIndex(3362, 2)), "3");

  Set(CParamIndex(3386), "6");
  Set(CParamIndex(3385, 7), "4");
  auto& pgs = Shown<CParaTalkPgsPriority>(7);
  EXPECT_EQ(pgs.Control<QComboBox>(1036)->currentIndex(), 0);
  EXPECT_EQ(pgs.Control<QComboBox>(1038)->currentText(), "medium");
  EXPECT_TRUE(pgs.ValidatePage());
  EXPECT_EQ(Stored(CParamIndex(3386)), "6");  // a visit changes nothing
  Choose(pgs.Control<QComboBox>(1038), 1);
  EXPECT_EQ(Stored(CParamIndex(3385, 7)), "3");
}

}  // namespace
