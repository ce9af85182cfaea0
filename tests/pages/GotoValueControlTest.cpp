// F5 Goto to a value of a page that shows one record at a time: the page shows the value's
// record and the focus is in the value's own control, never in the record selector bound to
// the same parameter, so what is typed next changes the value and not the record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <vector>

#include "TabViewTest.h"
#include "editing/ContainerMemory.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "model/TabIndex.h"
#include "pages/security/SecurityHost.h"
#include "platform/qt/VetoTabBar.h"
#include "radio/session/SecuritySelections.h"

namespace {

class NoRadioSecurityHost : public CSecurityHost {
 public:
  SecuritySelections& Selections() override { return selections; }
  int PinEntryState() const override { return -1; }
  int LinkState() const override { return 0; }
  void PostProgramSecurity(int) override {}
  void PostProgramSsckKey(int) override {}

  SecuritySelections selections;
};

class GotoValueControlTest : public TabViewTest {
 protected:
  void SetUp() override {
    for (int tab : {kUserIfTab, kDialTab, kSecurityTab, kMenuTab}) RememberedPage(tab) = {};
    SetSecurityHost(&security);
    TabViewTest::SetUp();
  }
  void TearDown() override {
    view.SelectTab(kNoTab, false, true);
    SetSecurityHost(nullptr);
  }
  CParameterDlg* ShownPage() {
    auto* container = dynamic_cast<CTabContainer*>(view.GetTabWindow());
    return container ? dynamic_cast<CParameterDlg*>(container->GetPage()) : nullptr;
  }

  NoRadioSecurityHost security;
  MessageRecorder messages;
  CPageNavigator navigator{view, host.access, ProgramTabs(), [] { return 3; }};
};

struct GotoCase {
  const char* name;
  CParamIndex index;
  int record;    // the page's record number that shows it
  int control;   // the value's own control
  int selector;  // the record selector bound to the same parameter
  const char* typed;
};

class GotoRecordValue : public GotoValueControlTest,
                        public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoRecordValue, FocusesTheValueSoThatTypingChangesTheValue) {
  const GotoCase& c = GetParam();
  ASSERT_TRUE(host.access.IsParameterVisible(c.index));
  navigator.GotoParameter(c.index, true);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  CParameterDlg* page = ShownPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetRecordNumber(), c.record);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused == page->Control(c.control) ||
              page->Control(c.control)->isAncestorOf(focused))
      << focused->objectName().toStdString();
  EXPECT_NE(focused, page->Control(c.selector));

  auto* edit = qobject_cast<QLineEdit*>(focused);
  if (!c.typed || !edit) return;
  edit->selectAll();
  QTest::keyClicks(edit, c.typed);
  page->Control(c.selector)->setFocus();  // leaving the value commits it
  EXPECT_EQ(page->GetRecordNumber(), c.record);
  EXPECT_EQ(Stored(c.index), c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    SteppingPages, GotoRecordValue,
    ::testing::Values(
        GotoCase{"QuickStatusIdentity", CParamIndex(3161, 9, 1), 9, 1522, 1526, "4711"},
        GotoCase{"DialModeEnable", CParamIndex(9000, 4, 1), 4, 1236, 1274, nullptr},
        GotoCase{"SpecialNumberDialledDigits", CParamIndex(9100, 3, 1), 3, 1234, 1274, "112"},
        GotoCase{"AlgorithmMinimumLength", CParamIndex(9200, 6, 3), 6, 1278, 1317, nullptr},
        GotoCase{"SckKey", CParamIndex(6001, 5, 1), 5, 1237, 1466, "00112233445566778899"}),
    [](const ::testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.name); });

// A goto to a value whose control is disabled (the first dial mode's Mode Enable) shows its page
// and record, and the page holds the focus, wherever it was before: on the tab bar, in a value
// of another page, or in the same value of another record, which the record change disables.
// What is typed next changes no value and no record; Tab moves on into the page's controls.
TEST_F(GotoValueControlTest, ADisabledValueLeavesTheFocusWithItsPage) {
  const CParamIndex modeEnable(9000, 1, 1);
  const std::vector<std::function<void()>> focusBefore = {
      [this] { view.GetTabBar()->setFocus(); },
      [this] { navigator.GotoParameter(CParamIndex(9100, 3, 1), true); },
      [this] { navigator.GotoParameter(CParamIndex(9000, 2, 1), true); }};
  for (std::size_t before = 0; before < focusBefore.size(); ++before) {
    SCOPED_TRACE(before);
    view.SelectTab(kGeneralTab, false, true);
    focusBefore[before]();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    const int modified = host.modified;
    navigator.GotoParameter(modeEnable, true);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    CParameterDlg* page = ShownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRecordNumber(), 1);
    ASSERT_FALSE(page->Control(1236)->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), page);

    QTest::keyClicks(page, "12");
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(page->GetRecordNumber(), 1);
    EXPECT_EQ(host.modified, modified);
  }
}

// The same for a grid cell the user cannot change: a status number or dialled digits of an
// entry out of use. The focus leaves the tab bar for the cell's page.
TEST_F(GotoValueControlTest, ADisabledGridCellLeavesTheFocusWithItsPage) {
  const int subjects[] = {0, 1};  // the directory and the status menu, then NONE
  for (int position = 0; position <= 9; ++position)
    host.access.SetText(CParamIndex(3011, position),
                        std::to_string(position < 2 ? subjects[position] : 255));
  for (const CParamIndex& index : {CParamIndex(3125, 40), CParamIndex(3107, 5, 1)}) {
    SCOPED_TRACE(ParamMessagePrefix(index));
    view.SelectTab(kGeneralTab, false, true);
    view.GetTabBar()->setFocus();
    navigator.GotoParameter(index, true);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    CParameterDlg* page = ShownPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->CurrentControl(), nullptr);
    EXPECT_FALSE(page->CurrentControl()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), page);
  }
}

}  // namespace
