// A hunt over every page of every tab, for each product type the page checks draw, with the
// values a file can hold that a rule refuses. For each parameter a page shows (one element of
// each list), each such value is loaded into a customisation drawn from the rules, as a text
// file's load puts it there; then the page is visited, the focus moves between its controls
// (each neighbouring pair both ways, and each control with the first) while the program's own
// boxes are really shown, the page is left, the value is gone to as the validation pass goes to
// it and set to its default, and the page is left again. Whatever the page does meanwhile:
// - it does not crash, and asks each question at most once for one action, never one box over
//   another;
// - it changes no value without a message naming it, and no talk group in use or folder is lost;
// - once the value is set to its default, its rule takes it and the page can be left; where the
//   page writes no default for it, going to it gives the focus to a control that mends it; a
//   value other than the rule's default is named.
// Each list the pages keep in order (from the first row without a gap, packed, or ended by a
// value) is loaded with several rows in use, one of them refused, then visited, defaulted and
// left in the same way: the rows in use stay, in their order, none switched off and no gap
// opened, and what changed is named.
// Each tab of each product type is a case of its own, so that the hunt is spread over cores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <cctype>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BoxModelHost.h"
#include "PageVisits.h"
#include "RefusedValueHunt.h"
#include "editing/ParameterDlg.h"
#include "model/CompositeTypes.h"
#include "model/Relations.h"
#include "model/RuleDrawnStore.h"
#include "model/TalkGroupTable.h"
#include "pages/ProgramTabs.h"
#include "tests/editing/EditingTestApp.h"
#include "tests/editing/ShownBoxes.h"

namespace {

using page_visits::RegisteredPage;
using page_visits::RegisteredPages;

// A tab of a product type, or with `list` one list kept in order (of OrderedLists).
struct HuntCase {
  RuleProductType type;
  int tab;
  int list = -1;
};

void PrintTo(const HuntCase& hunted, std::ostream* os) {
  PrintTo(hunted.type, os);
  if (hunted.list < 0)
    *os << ", tab " << hunted.tab;
  else
    *os << ", list " << hunted.list;
}

std::vector<HuntCase> EveryTabOfEachProductType() {
  std::vector<HuntCase> cases;
  for (const RuleProductType& type : RuleProductTypes())
    for (int tab = 0; tab < kTabCount; ++tab)
      if (ProgramTabs().Find(tab)) cases.push_back({type, tab});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<HuntCase>& info) {
  return info.param.type.code + info.param.type.band + "Tab" + std::to_string(info.param.tab);
}

long Number(const std::string& raw) { return std::strtol(raw.c_str(), nullptr, 10); }

// A list the pages keep in order, as the radio reads it: the element of each row, what marks a
// row out of use (from the first row without a gap) or ends the list, whether Set to Default takes
// a refused entry out and moves the later ones up (a packed list, or members that name talk
// groups), the rows in use a file brings, what the rows after them hold, and a value one of them
// holds that its rules refuse; hunted on a product type that has the list.
struct OrderedList {
  const char* name;
  const char* productType;
  bool takesOut = false;
  int rows;
  std::function<CParamIndex(int)> entry;
  std::function<bool(const std::string&)> outOfUse;
  const char* free;
  std::vector<std::string> inUse;
  int refusedRow = 1;
  const char* refused;
};

bool SubjectListEnd(const std::string& raw) { return Number(raw) == 255; }
bool EmptyMember(const std::string& raw) { return Number(raw) == 0xFFFF; }
std::string Mni(int mcc, int mnc) { return std::to_string(mcc * 16384 + mnc); }
bool FreeIdentity(const std::string& raw) {
  const typeTSI tsi(raw);
  return tsi.mcc == 1023 && tsi.mnc == 16383 && tsi.ssi == 16777215;
}

const std::vector<OrderedList>& OrderedLists() {
  // A subject that a later entry repeats is refused where it first stands.
  const std::vector<std::string> repeatedSubject = {"0", "1", "1", "2", "3"};
  const std::vector<std::string> members = {"1", "2", "3", "4"};
  static const std::vector<OrderedList> lists = {
      {.name = "subject menu",
       .productType = "BK1",
       .takesOut = true,
       .rows = 10,
       .entry = [](int row) { return CParamIndex(3011, row); },
       .outOfUse = SubjectListEnd,
       .free = "255",
       .inUse = repeatedSubject,
       .refused = "1"},
      {.name = "legacy subject menu",
       .productType = "AK1",
       .takesOut = true,
       .rows = 6,
       .entry = [](int row) { return CParamIndex(3010, row + 1); },
       .outOfUse = SubjectListEnd,
       .free = "255",
       .inUse = repeatedSubject,
       .refused = "1"},
      {.name = "systems",
       .productType = "BK1",
       .rows = 30,
       .entry = [](int row) { return CParamIndex(1101, row + 1); },
       .outOfUse = [](const std::string& raw) { return Number(raw) / 16384 == 1023; },
       .free = "16777215",
       .inUse = {Mni(262, 1), Mni(262, 2), Mni(262, 3), Mni(262, 4)},
       .refused = "16777216"},
      {.name = "legacy systems",
       .productType = "AK1",
       .rows = 5,
       .entry = [](int row) { return CParamIndex(1100, row + 1); },
       .outOfUse = [](const std::string& raw) { return raw == "1023"; },
       .free = "1023",
       .inUse = {"262", "263", "264", "265"},
       .refused = "1024"},
      {.name = "direct-mode identities",
       .productType = "BK7",
       .rows = 6,
       .entry = [](int row) { return CParamIndex(3173, row + 1); },
       .outOfUse = FreeIdentity,
       .free = "1023:16383:16777215",
       .inUse = {"1:1:1", "1:1:2", "1:1:3", "1:1:4"},
       .refused = "1:1:16777216"},
      {.name = "statuses",
       .productType = "BK1",
       .rows = 99,
       .entry = [](int row) { return CParamIndex(3125, row + 2); },
       .outOfUse = [](const std::string& raw) { return Number(raw) == 0; },
       .free = "0",
       .inUse = {"32769", "32770", "32771", "32772"},
       .refused = "100"},
      {.name = "multigroup members",
       .productType = "AK4",
       .takesOut = true,
       .rows = 10,
       .entry = [](int row) { return CParamIndex(3390, 0, row); },
       .outOfUse = EmptyMember,
       .free = "65535",
       .inUse = members,
       .refused = "3000"},
      {.name = "UDSL members",
       .productType = "BK1",
       .takesOut = true,
       .rows = 10,
       .entry = [](int row) { return CParamIndex(3360, 0, row); },
       .outOfUse = EmptyMember,
       .free = "65535",
       .inUse = members,
       .refused = "3000"},
      // A member that names no talk group: Set to Default takes it out of its folder, as the
      // folder editor takes members out.
      {.name = "folder members",
       .productType = "BK1",
       .takesOut = true,
       .rows = talk_groups::kFolderSlots,
       .entry = [](int row) { return talk_groups::FolderMember(1, row); },
       .outOfUse = EmptyMember,
       .free = "65535",
       .inUse = members,
       .refused = "3000"},
  };
  return lists;
}

// The controls of the page that take the focus from a click, in the page's focus order.
std::vector<QPointer<QWidget>> FocusableControls(QWidget& page) {
  std::vector<QPointer<QWidget>> controls;
  for (QWidget* widget = page.nextInFocusChain(); widget != &page;
       widget = widget->nextInFocusChain())
    if (page.isAncestorOf(widget) && widget->isVisibleTo(&page) && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::ClickFocus) && !widget->focusProxy())
      controls.push_back(widget);
  return controls;
}

class RefusedValueHunt : public ::testing::TestWithParam<HuntCase> {
 protected:
  RefusedValueHunt() {
    host.store.SetHardwareCode(GetParam().type.HardwareCode(), false);
    FillFromRules(host.store, 1);
    // Two talk groups in use at least, so that the Talk Group page's fields can be changed.
    for (int entry = 1; entry <= 2; ++entry) {
      const CParamIndex number = CTalkGroupList::FieldIndex(entry, CTalkGroupList::kNumber);
      if (host.rules.GetStoredNumber(number) >= CTalkGroupList::kNotInUse)
        SetRawText(host.store, number, std::to_string(entry));
    }
    // The drawing above asks nobody; the user is asked from here on.
    model.emplace(RuleFilePageHost::RuleFile(), GetParam().type.code, GetParam().type.band);
    frame.resize(1000, 800);
    frame.show();
    Activate();
  }

  void Activate() {
    if (QApplication::activeWindow() == &frame) return;
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  }

  // The parameters the page shows that the user may change, with the values a file may hold
  // that their rules refuse: one element of each list, and in a grid one cell of each column
  // and type, as the grid shows and commits its cells alike.
  std::vector<std::pair<CParamIndex, std::vector<std::string>>> Prey(CParameterDlg& page) {
    std::vector<std::pair<CParamIndex, std::vector<std::string>>> prey;
    std::set<std::tuple<const void*, int, int>> kinds;
    for (const CParameterDlg::Shown& shown : page.ShownParameters()) {
      const CParamIndex& index = shown.index;
      if (index == CParamIndex() || !host.access.IsParameterVisible(index) ||
          host.store.IsReadOnly(index) || host.store.GetParameterType(index) == TYPE_EXTRA)
        continue;
      const int type = host.store.GetParameterType(index);
      if (!(shown.grid ? kinds.emplace(shown.grid, shown.column, type)
                       : kinds.emplace(nullptr, index.GetIndex(), index.GetSubIndex2()))
               .second)
        continue;
      std::vector<std::string> refused = hunt::RefusedValues(host.store, index);
      if (!refused.empty()) prey.emplace_back(index, std::move(refused));
    }
    return prey;
  }

  // One action of the user: the questions it asked, each once at most.
  void ExpectEachQuestionOnce(const std::string& action) {
    std::map<std::string, int> asked;
    for (; m_checkedBoxes < boxes.boxes.size(); ++m_checkedBoxes)
      if (boxes.boxes[m_checkedBoxes].question) ++asked[boxes.boxes[m_checkedBoxes].text];
    for (const auto& [question, times] : asked)
      EXPECT_EQ(times, 1) << action << " asked " << times << " times: " << question;
  }

  void MoveFocus(QWidget* to, std::size_t position) {
    if (!to || !to->isVisible() || !to->isEnabled()) return;
    Activate();
    to->setFocus(Qt::MouseFocusReason);
    ExpectEachQuestionOnce("moving to control " + std::to_string(position));
  }

  // Each neighbouring pair both ways, and each control with the first.
  void WalkTheFocus(CParameterDlg& page) {
    const std::vector<QPointer<QWidget>> controls = FocusableControls(page);
    for (std::size_t i = 1; i < controls.size(); ++i)
      for (std::size_t to : {i, i - 1, i, std::size_t{0}}) MoveFocus(controls[to], to);
  }

  // Every value changed is named by a message the user was given, but for those `unnamed` lets
  // go.
  void ExpectChangesNamed(const std::string& when,
                          const std::function<bool(const CParamIndex&)>& unnamed = {}) {
    host.told += boxes.TakeTexts();
    const std::string& told = host.told;
    for (const auto& [index, now] : host.recording.Changed())
      if (!(unnamed && unnamed(index)) && told.find(ParamMessagePrefix(index)) == std::string::npos)
        ADD_FAILURE() << when << ": " << ParamMessagePrefix(index) << "became \"" << now
                      << "\" unnamed; told:\n"
                      << told;
  }

  // Whether `changed` is an element of the rows of the list (and its instance) that `acted` is a
  // row of: an entry taken out moves the later ones up, which the line that names it tells.
  static bool OfTheSameList(const CParamIndex& acted, const CParamIndex& changed) {
    const std::optional<relations::RowPlace> row = relations::FindRow(acted);
    const std::optional<relations::RowPlace> place = relations::FindRow(changed);
    return row && place && place->list == row->list && place->instance == row->instance;
  }

  // Whether the element holds its rule's default: a value Set to Default writes unnamed.
  bool HoldsItsRuleDefault(const CParamIndex& index) {
    const CEditingStore::StoredValue now = host.access.GetStoredValue(index);
    const std::string text = RawText(host.store, index);
    bool holds = false;
    try {
      host.access.SetDefault(index);
      holds = RawText(host.store, index) == text;
    } catch (const CRulesError&) {
      // a default its rule refuses is no value Set to Default writes
    }
    host.access.SetStoredValue(index, now);
    return holds;
  }

  // Once the value is set to its default, its rule takes it and the page can be left. Where a
  // page writes no default for it (a free directory entry's marker would free the entry), the
  // value stays as it was, and going to it gives the focus to a control where the user mends it.
  void ExpectDefaultedOrMendable(CTabWindow& window, const CParamIndex& index,
                                 const std::string& loaded) {
    const bool left = window.ValidatePage();
    if (RawText(host.store, index) == loaded) {
      Activate();
      window.GotoParameter(index);
      QWidget* focused = QApplication::focusWidget();
      EXPECT_TRUE(focused && focused != window.Widget() && window.Widget()->isAncestorOf(focused) &&
                  focused->isEnabled())
          << "no default, and no control to mend it in";
      return;
    }
    EXPECT_TRUE(hunt::TakenByItsRule(host.store, index))
        << "now \"" << RawText(host.store, index) << "\"";
    EXPECT_TRUE(left) << host.status;
  }

  void Hunt(const RegisteredPage& registered, const CParamIndex& index, const std::string& value) {
    SCOPED_TRACE(ParamMessagePrefix(index) + "\"" + value + "\"");
    const CEditingStore::StoredValue original = host.access.GetStoredValue(index);
    hunt::LoadValue(host.store, index, value);
    const std::string loaded = RawText(host.store, index);
    const hunt::Structure structure = hunt::StructureOf(host.recording);
    host.told.clear();
    {
      std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
      window->Widget()->setParent(&frame);
      window->Widget()->show();
      ExpectEachQuestionOnce("the visit");
      auto* page = dynamic_cast<CParameterDlg*>(window.get());
      if (page) WalkTheFocus(*page);
      window->ValidatePage();
      ExpectEachQuestionOnce("leaving");
      ExpectChangesNamed("before Set to Default");
      // The validation pass stops on the value: the page shows it, and goes to it.
      EXPECT_TRUE(window->GotoParameter(index));
      window->SetToDefault();
      ExpectEachQuestionOnce("Set to Default");
      ExpectDefaultedOrMendable(*window, index, loaded);
      window->SuspendCommits();
    }
    ExpectChangesNamed("after Set to Default", [&](const CParamIndex& changed) {
      return (changed == index && HoldsItsRuleDefault(index)) || OfTheSameList(index, changed);
    });
    EXPECT_EQ(boxes.overAnother, 0);
    boxes.overAnother = 0;
    EXPECT_TRUE(hunt::StructureOf(host.recording) == structure) << "a talk group or folder lost";
    host.recording.Undo();
    host.access.SetStoredValue(index, original);
    host.UserActs();
  }

  // The page that shows `row`, as its rule's tab and page name it.
  std::unique_ptr<CTabWindow> PageShowing(const CParamIndex& row) {
    for (const RegisteredPage& registered : RegisteredPages())
      if (registered.tab == host.access.GetTab(row) &&
          registered.entry->type == host.access.GetPage(row))
        return registered.entry->create(host, 1);
    return nullptr;
  }

  std::vector<std::string> Rows(const OrderedList& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.rows; ++row) rows.push_back(RawText(host.store, list.entry(row)));
    return rows;
  }

  // The rows in use as a file brings them, one refused, and the rows after them free; then the
  // page is visited and left, the refused row gone to and set to its default, and the page left.
  void HuntOrderedList(const OrderedList& list) {
    const CParamIndex refused = list.entry(list.refusedRow);
    ASSERT_TRUE(host.access.IsParameterVisible(refused));
    const int used = static_cast<int>(list.inUse.size());
    for (int row = 0; row < list.rows; ++row)
      hunt::LoadValue(host.store, list.entry(row), row < used ? list.inUse[row] : list.free);
    hunt::LoadValue(host.store, refused, list.refused);
    std::string refusal = ParamMessagePrefix(refused);
    ASSERT_FALSE(hunt::TakenByItsRule(host.store, refused) &&
                 host.store.CheckParameter(refused, &refusal));
    const std::vector<std::string> before = Rows(list);
    host.told.clear();
    {
      std::unique_ptr<CTabWindow> window = PageShowing(refused);
      ASSERT_NE(window, nullptr);
      window->Widget()->setParent(&frame);
      window->Widget()->show();
      ExpectEachQuestionOnce("the visit");
      WalkTheFocus(*dynamic_cast<CParameterDlg*>(window.get()));
      window->ValidatePage();
      ExpectEachQuestionOnce("leaving");
      EXPECT_TRUE(window->GotoParameter(refused));
      window->SetToDefault();
      ExpectEachQuestionOnce("Set to Default");
      EXPECT_TRUE(window->ValidatePage()) << host.status;
      window->SuspendCommits();
    }
    ExpectOrderKept(list, before, Rows(list));
    // The entries moved up keep their values, with the elements that go with them (the order
    // check sees them); the entry taken out is named.
    ExpectChangesNamed("the list", [&](const CParamIndex& changed) {
      return list.takesOut && OfTheSameList(refused, changed);
    });
    // Of two equal entries the later one is taken out, so that the list keeps its order: the
    // message names the entry taken out.
    if (list.takesOut) {
      const std::string ofTheList = "Param " + std::to_string(refused.GetIndex()) + "[";
      EXPECT_NE(host.told.find(ofTheList), std::string::npos) << host.told;
    }
  }

  // The rows in use stay in their order, none switched off and no gap opened: a gapless row keeps
  // its place with a value its rule takes, an entry taken out is gone and the later ones move up.
  void ExpectOrderKept(const OrderedList& list, const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
    const int used = static_cast<int>(list.inUse.size()) - (list.takesOut ? 1 : 0);
    std::vector<std::string> expected = before;
    if (list.takesOut) expected.erase(expected.begin() + list.refusedRow);
    for (int row = 0; row < list.rows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row) + " \"" + after[row] + "\"");
      if (row >= used) {
        EXPECT_TRUE(list.outOfUse(after[row])) << "a row in use after the list's end";
      } else if (list.takesOut || row != list.refusedRow) {
        EXPECT_EQ(after[row], expected[row]);
      } else {
        EXPECT_FALSE(list.outOfUse(after[row])) << "switched off";
      }
    }
    if (!list.takesOut) {
      EXPECT_TRUE(hunt::TakenByItsRule(host.store, list.entry(list.refusedRow)));
    }
  }

  QApplication& app = TestApp();
  hunt::HuntHost host{GetParam().type.code, GetParam().type.band};
  std::optional<BoxModelHost> model;
  ShownBoxes boxes{{QMessageBox::Yes, QMessageBox::No}};
  QWidget frame;

 private:
  std::size_t m_checkedBoxes = 0;
};

TEST_P(RefusedValueHunt, EveryPageHoldsMendsOrDefaultsWhatAFileBrings) {
  for (const RegisteredPage& registered : RegisteredPages()) {
    if (registered.tab != GetParam().tab) continue;
    SCOPED_TRACE(page_visits::Where(registered));
    std::vector<std::pair<CParamIndex, std::vector<std::string>>> prey;
    {
      std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
      auto* page = dynamic_cast<CParameterDlg*>(window.get());
      if (!page) continue;
      prey = Prey(*page);
      window->SuspendCommits();
    }
    for (const auto& [index, values] : prey)
      for (const std::string& value : values) Hunt(registered, index, value);
  }
}

INSTANTIATE_TEST_SUITE_P(ProductTypes, RefusedValueHunt,
                         ::testing::ValuesIn(EveryTabOfEachProductType()), CaseName);

class OrderedListHunt : public RefusedValueHunt {};

TEST_P(OrderedListHunt, StaysWholeWhateverOneRowReceives) {
  HuntOrderedList(OrderedLists().at(GetParam().list));
}

std::vector<HuntCase> EachOrderedList() {
  std::vector<HuntCase> cases;
  for (std::size_t list = 0; list < OrderedLists().size(); ++list)
    for (const RuleProductType& type : RuleProductTypes())
      if (type.code == OrderedLists()[list].productType)
        cases.push_back({type, -1, static_cast<int>(list)});
  return cases;
}

std::string ListName(const testing::TestParamInfo<HuntCase>& info) {
  std::string name;
  for (const char* c = OrderedLists().at(info.param.list).name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Lists, OrderedListHunt, ::testing::ValuesIn(EachOrderedList()), ListName);

}  // namespace
