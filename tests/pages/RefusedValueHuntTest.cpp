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
//   page writes no default for it, going to it gives the focus to a control that mends it.
// Each tab of each product type is a case of its own, so that the hunt is spread over cores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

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
#include "model/RuleDrawnStore.h"
#include "pages/ProgramTabs.h"
#include "tests/editing/EditingTestApp.h"
#include "tests/editing/ShownBoxes.h"

namespace {

using page_visits::RegisteredPage;
using page_visits::RegisteredPages;

struct HuntCase {
  RuleProductType type;
  int tab;
};

void PrintTo(const HuntCase& hunted, std::ostream* os) {
  PrintTo(hunted.type, os);
  *os << ", tab " << hunted.tab;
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

  // Every value changed is named by a message the user was given; `defaulted` may change too,
  // as the user asked for its default.
  void ExpectChangesNamed(const std::string& when, const CParamIndex& defaulted) {
    host.told += boxes.TakeTexts();
    const std::string& told = host.told;
    for (const auto& [index, now] : host.recording.Changed())
      if (!(index == defaulted) && told.find(ParamMessagePrefix(index)) == std::string::npos)
        ADD_FAILURE() << when << ": " << ParamMessagePrefix(index) << "became \"" << now
                      << "\" unnamed; told:\n"
                      << told;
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
      ExpectChangesNamed("before Set to Default", CParamIndex());
      // The validation pass stops on the value: the page shows it, and goes to it.
      EXPECT_TRUE(window->GotoParameter(index));
      window->SetToDefault();
      ExpectEachQuestionOnce("Set to Default");
      ExpectDefaultedOrMendable(*window, index, loaded);
      window->SuspendCommits();
    }
    ExpectChangesNamed("after Set to Default", index);
    EXPECT_EQ(boxes.overAnother, 0);
    boxes.overAnother = 0;
    EXPECT_TRUE(hunt::StructureOf(host.recording) == structure) << "a talk group or folder lost";
    host.recording.Undo();
    host.access.SetStoredValue(index, original);
    host.UserActs();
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

}  // namespace
