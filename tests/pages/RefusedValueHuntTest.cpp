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
// Each list of the table of relations that a page shows is loaded with several rows in use and
// crossed with Set to Default (on a refused value), the row's check box and a typed end value,
// in the first, a middle and the last row in use: the list keeps its shape (in use from the first
// row without a gap, or packed up to its end), the rows before the one acted on stay as they
// were, and what changed is named.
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
#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"
#include "model/CompositeTypes.h"
#include "model/Relations.h"
#include "model/RuleDrawnStore.h"
#include "pages/ProgramTabs.h"
#include "tests/editing/EditingTestApp.h"
#include "tests/editing/ShownBoxes.h"

namespace {

using page_visits::RegisteredPage;
using page_visits::RegisteredPages;

// What a list's row receives in the hunt of lists.
enum class RowAction { SetToDefault, RowBox, TypedEndValue };
// Which row in use it receives it in.
enum class Where { First, Middle, Last };

// A tab of a product type, or with `list` one list of the table (of HuntedLists) crossed with an
// action on one row.
struct HuntCase {
  RuleProductType type;
  int tab;
  int list = -1;
  RowAction action = RowAction::SetToDefault;
  Where where = Where::First;
};

void PrintTo(const HuntCase& hunted, std::ostream* os) {
  PrintTo(hunted.type, os);
  if (hunted.list < 0)
    *os << ", tab " << hunted.tab;
  else
    *os << ", list " << hunted.list << ", action " << static_cast<int>(hunted.action) << ", row "
        << static_cast<int>(hunted.where);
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

// A list of the table of relations as the hunt loads it: the product type that shows it, the
// values its rows in use hold (the table says which element, what is free and what shape), one
// value its rules refuse, and the actions its page offers besides Set to Default.
struct HuntedList {
  relations::ListId id;
  const char* name;
  const char* productType;
  std::vector<std::string> inUse;
  const char* refused;
  bool rowBox = true;
  bool typedEnd = true;
};

std::string Mni(int mcc, int mnc) { return std::to_string(mcc * 16384 + mnc); }

const std::vector<HuntedList>& HuntedLists() {
  using relations::ListId;
  const std::vector<std::string> members = {"1", "2", "3", "4"};
  static const std::vector<HuntedList> lists = {
      {ListId::SubjectMenu, "subject menu", "BK1", {"0", "1", "2", "3"}, "9", false},
      {ListId::LegacySubjectMenu, "legacy subject menu", "AK1", {"0", "1", "2", "3"}, "6", false},
      {ListId::Systems,
       "systems",
       "BK1",
       {Mni(262, 1), Mni(262, 2), Mni(262, 3), Mni(262, 4)},
       "16777216"},
      {ListId::LegacySystems, "legacy systems", "AK1", {"262", "263", "264", "265"}, "1024"},
      {ListId::DirectModeIdentities,
       "direct-mode identities",
       "BK7",
       {"1:1:1", "1:1:2", "1:1:3", "1:1:4"},
       "1:1:16777216",
       true,
       false},
      {ListId::Statuses, "statuses", "BK1", {"32769", "32770", "32771", "32772"}, "100"},
      {ListId::MultigroupMembers, "multigroup members", "AK4", members, "3000"},
      {ListId::UdslMembers, "UDSL members", "BK1", members, "3000"},
      {ListId::TrunkedQuickGroups, "trunked quick groups", "BK1", members, "70000", true, false},
      {ListId::DirectoryEntries,
       "directory entries",
       "BK1",
       {"111", "222", "333", "444"},
       "1234567890123456789012345",
       true,
       false},
      {ListId::TimeServerSources, "time-server sources", "BK7", {"1", "2", "3"}, "9", false},
  };
  return lists;
}  // The controls of the page that take the focus from a click, in the page's focus order.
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
      return changed == index && HoldsItsRuleDefault(index);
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

  static const relations::RowList& TableList(const HuntedList& hunted) {
    return relations::List(hunted.id);
  }

  std::vector<std::string> Rows(const relations::RowList& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.rows; ++row) rows.push_back(RawText(host.store, list.Key(0, row)));
    return rows;
  }

  bool InUse(const relations::RowList& list, int row) {
    return relations::InUse(list, host.access, 0, row);
  }

  // The grid cell (or control) that shows `index`.
  std::optional<CParameterDlg::Shown> ShownOn(CParameterDlg& page, const CParamIndex& index) {
    for (const CParameterDlg::Shown& shown : page.ShownParameters())
      if (shown.index == index) return shown;
    return std::nullopt;
  }

  // The rows in use as a file brings them and the rows after them free; for Set to Default the
  // row acted on holds a value its rules refuse. The page is visited, the row receives the
  // action, and the page is left.
  void HuntList(const HuntedList& hunted, RowAction action, Where where) {
    const relations::RowList& list = TableList(hunted);
    const int used = static_cast<int>(hunted.inUse.size());
    const int acted = where == Where::First ? 0 : where == Where::Middle ? used / 2 : used - 1;
    const CParamIndex key = list.Key(0, acted);
    ASSERT_TRUE(host.access.IsParameterVisible(key));
    for (int row = 0; row < list.rows; ++row)
      hunt::LoadValue(host.store, list.Key(0, row),
                      row < used ? hunted.inUse[row] : list.columns[0].free.text);
    if (action == RowAction::SetToDefault) {
      hunt::LoadValue(host.store, key, hunted.refused);
      std::string refusal = ParamMessagePrefix(key);
      ASSERT_FALSE(hunt::TakenByItsRule(host.store, key) &&
                   host.store.CheckParameter(key, &refusal));
    }
    const std::vector<std::string> before = Rows(list);
    host.told.clear();
    {
      std::unique_ptr<CTabWindow> window = PageShowing(key);
      ASSERT_NE(window, nullptr);
      window->Widget()->setParent(&frame);
      window->Widget()->show();
      auto* page = dynamic_cast<CParameterDlg*>(window.get());
      ASSERT_NE(page, nullptr);
      ExpectEachQuestionOnce("the visit");
      const std::optional<CParameterDlg::Shown> shown = ShownOn(*page, key);
      ASSERT_TRUE(shown) << "the page does not show " << ParamMessagePrefix(key);
      switch (action) {
        case RowAction::SetToDefault:
          if (where == Where::Middle) WalkTheFocus(*page);
          window->ValidatePage();
          ExpectEachQuestionOnce("leaving");
          EXPECT_TRUE(window->GotoParameter(key));
          window->SetToDefault();
          ExpectEachQuestionOnce("Set to Default");
          break;
        case RowAction::RowBox:
          ASSERT_NE(shown->grid, nullptr);
          shown->grid->OnRowButtonClickedAt(shown->row);
          ExpectEachQuestionOnce("the row's box");
          break;
        case RowAction::TypedEndValue:
          page->SetParameter(key, shown->control, list.columns[0].free.text);
          ExpectEachQuestionOnce("the end value typed");
          break;
      }
      QCoreApplication::processEvents();  // the grids show what the list became
      EXPECT_TRUE(window->ValidatePage()) << host.status;
      window->SuspendCommits();
    }
    ExpectShapeKept(list, action, acted, before, Rows(list));
    // The rows of the list from the one acted on are the list's own change, told by its line.
    ExpectChangesNamed("the list", [&](const CParamIndex& changed) {
      const std::optional<relations::RowPlace> place = relations::FindRow(changed);
      return place && place->list == list.id && place->row >= acted;
    });
  }

  // The list keeps its shape: its rows in use run from the first without a gap, or up to its end;
  // the rows before the one acted on stay as they were; the row acted on holds what the action
  // gives it.
  void ExpectShapeKept(const relations::RowList& list, RowAction action, int acted,
                       const std::vector<std::string>& before,
                       const std::vector<std::string>& after) {
    const bool ordered = list.shape != relations::Shape::FreeRows;
    bool ended = false;
    for (int row = 0; row < list.rows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row) + " \"" + after[row] + "\"");
      if (row < acted) {
        EXPECT_EQ(after[row], before[row]);
        continue;
      }
      if (ordered && ended) {
        EXPECT_FALSE(InUse(list, row)) << "a row in use after the list's end";
      }
      ended = ended || !InUse(list, row);
      if (row != acted) continue;
      if (action != RowAction::SetToDefault) {
        EXPECT_FALSE(InUse(list, row)) << "the row acted on stays in use";
      } else if (ordered && list.takesOutRows) {
        EXPECT_EQ(after[row], before[row + 1]) << "the refused entry not taken out";
      } else {
        EXPECT_TRUE(hunt::TakenByItsRule(host.store, list.Key(0, row)));
      }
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

TEST_P(OrderedListHunt, KeepsItsShapeWhateverOneRowReceives) {
  HuntList(HuntedLists().at(GetParam().list), GetParam().action, GetParam().where);
}

std::vector<HuntCase> EachListActionAndRow() {
  std::vector<HuntCase> cases;
  for (std::size_t list = 0; list < HuntedLists().size(); ++list) {
    const HuntedList& hunted = HuntedLists()[list];
    std::vector<RowAction> actions = {RowAction::SetToDefault};
    if (hunted.rowBox) actions.push_back(RowAction::RowBox);
    if (hunted.typedEnd) actions.push_back(RowAction::TypedEndValue);
    for (const RuleProductType& type : RuleProductTypes())
      if (type.code == hunted.productType)
        for (RowAction action : actions)
          for (Where where : {Where::First, Where::Middle, Where::Last})
            cases.push_back({type, -1, static_cast<int>(list), action, where});
  }
  return cases;
}

std::string ListName(const testing::TestParamInfo<HuntCase>& info) {
  std::string name;
  for (const char* c = HuntedLists().at(info.param.list).name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  static const char* const kActions[] = {"SetToDefault", "RowBox", "TypedEnd"};
  static const char* const kWheres[] = {"First", "Middle", "Last"};
  return name + "_" + kActions[static_cast<int>(info.param.action)] + "_" +
         kWheres[static_cast<int>(info.param.where)];
}

INSTANTIATE_TEST_SUITE_P(Lists, OrderedListHunt, ::testing::ValuesIn(EachListActionAndRow()),
                         ListName);

}  // namespace
