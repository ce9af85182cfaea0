/*
 * Drives a real form view by direct calls and by mouse clicks on its tab strip, then checks the
 * page shown, the strip's captions and what reached the host. The fixture's factory makes a fake
 * page for a tab, and that page reports through a flag and a counter kept in the fixture, so a
 * test can put the current page in error without holding the window. The host begins with an error
 * and a status text, which makes it visible whether a change of tab cleared them.
 */
#include "app/QMVFormView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "AppFixture.h"
#include "app/FormViewHost.h"
#include "app/TabTable.h"
#include "platform/qt/VetoTabBar.h"

namespace {

class FakeHost : public CFormViewHost {
 public:
  bool IsBusy() const override { return busy; }
  int GetAccessLevel() const override { return level; }
  void SetParameterError(bool error) override { parameterError = error; }
  void SetStatusText(const std::string& text) override { status = text; }

  bool busy = false;
  // Level 2 lets tab clicks through; the test that sets 0 sees them refused.
  int level = 2;
  bool parameterError = true;
  std::string status = "Param 1: out of range";
};

// A tab window whose page can be put in error.
class FakeTabWindow : public QLabel, public CTabWindow {
 public:
  FakeTabWindow(int tab, QWidget* parent, bool* inError, int* defaults)
      : QLabel(QString::number(tab), parent), m_inError(inError), m_defaults(defaults) {}
  QWidget* Widget() override { return this; }
  bool ValidatePage() override {
    // Counted per window, so a page made by a tab change or a refresh starts again at 0.
    ++validations;
    return !*m_inError;
  }
  void SetToDefault() override { ++*m_defaults; }
  int validations = 0;

 private:
  bool* m_inError;
  int* m_defaults;
};

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    view.SetTabWindowFactory([this](int tab, QWidget* frame) {
      ++created;
      return std::make_unique<FakeTabWindow>(tab, frame, &pageInError, &defaults);
    });
    view.resize(800, 500);
    view.show();  // the first show makes the General tab's window
  }
  // Null when the window shown did not come from the fixture's factory, which is how the empty
  // page is told from a tab's page.
  FakeTabWindow* Page() { return dynamic_cast<FakeTabWindow*>(view.GetTabWindow()); }
  void ClickTab(int tab) {
    platform::qt::VetoTabBar* bar = view.GetTabBar();
    // A click goes through the strip's own mouse handling and so can be vetoed, which a call to
    // SelectTab() would not exercise.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
  }

  CQmvApp& app = TestApp();  // before any widget
  FakeHost host;
  // Declared after the host it is built with: members are made in this order and destroyed in
  // reverse, so the view goes before the host.
  CQMVFormView view{host};
  bool pageInError = false;
  int defaults = 0;
  int created = 0;
};

TEST_F(FormViewTest, StartsOnTheGeneralTab) {
  EXPECT_EQ(view.GetCurrentTab(), 0);
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->text(), "0");
  EXPECT_EQ(view.GetTabBar()->count(), kTabCount);
  EXPECT_EQ(view.GetTabBar()->tabText(10), "Lang.");
  EXPECT_EQ(view.CurrentHelpContext(), 0x200EAu);
}

TEST_F(FormViewTest, SelectingTheShownTabDoesNothing) {
  // A page that was asked would refuse, so success with 0 validations shows that the view answers
  // before it reaches the page.
  pageInError = true;
  EXPECT_TRUE(view.SelectTab(0, true, true));
  EXPECT_EQ(Page()->validations, 0);
  EXPECT_TRUE(host.parameterError);
  EXPECT_EQ(host.status, "Param 1: out of range");
}

TEST_F(FormViewTest, APageInErrorRefusesToBeLeftWhenAsked) {
  pageInError = true;
  // The second argument asks the page first; its refusal stops the change before the host's error
  // is cleared.
  EXPECT_FALSE(view.SelectTab(3, true, true));
  EXPECT_EQ(view.GetCurrentTab(), 0);
  EXPECT_TRUE(host.parameterError);

  EXPECT_TRUE(view.SelectTab(3, false, false));  // not asked: left anyway
  EXPECT_EQ(view.GetCurrentTab(), 3);
  EXPECT_EQ(view.GetTabBar()->currentIndex(), 3);
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.status, "Param 1: out of range");  // kept without clearStatus
}

TEST_F(FormViewTest, SelectingClearsErrorAndStatus) {
  EXPECT_TRUE(view.SelectTab(6, true, true));
  EXPECT_EQ(view.GetCurrentTab(), 6);
  EXPECT_EQ(Page()->text(), "6");
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.status, "");
  EXPECT_EQ(view.CurrentHelpContext(), 0x200F7u);  // the Security tab's own help page
}

TEST_F(FormViewTest, NoTabShowsTheEmptyPage) {
  EXPECT_TRUE(view.SelectTab(kNoTab, false, true));
  EXPECT_EQ(view.GetCurrentTab(), kNoTab);
  // There is still a window, but not one of the factory's, so Page() gives null where
  // GetTabWindow() does not.
  ASSERT_NE(view.GetTabWindow(), nullptr);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(view.CurrentHelpContext(), 0u);
}

TEST_F(FormViewTest, CaptionsShowAStarWhileTheGroupIsNotValidated) {
  bool validated[kTabCount];
  std::fill(std::begin(validated), std::end(validated), true);
  // The source reads the array whenever it is called, so a test only flips a flag and updates the
  // title again.
  view.SetTabGroupSource([&](int group) { return validated[group]; });

  validated[3] = false;
  view.UpdateTabTitle(3);
  EXPECT_EQ(view.GetTabBar()->tabText(3), "*Talk Group");
  validated[3] = true;
  view.UpdateTabTitle(3);
  EXPECT_EQ(view.GetTabBar()->tabText(3), "Talk Group");

  const char* starred[] = {"*General", "*System",   "*Menu",      "*Talk Group", "*User I/F",
                           "*Alarm",   "*Security", "*Accessory", "*Battery",    "*Service",
                           "*Lang.",   "*Misc.",    "*Dial."};
  std::fill(std::begin(validated), std::end(validated), false);
  for (int tab = 0; tab < kTabCount; ++tab) {
    view.UpdateTabTitle(tab);
    EXPECT_EQ(view.GetTabBar()->tabText(tab), starred[tab]);
  }
}

TEST_F(FormViewTest, UpdateTabTitleRefusesOtherNumbers) {
  for (int tab : {-1, kNoTab}) {
    try {
      view.UpdateTabTitle(tab);
      ADD_FAILURE() << "no throw for " << tab;
    } catch (const std::string& text) {
      // The error is thrown as a plain std::string; any other type would pass this handler and
      // fail the test.
      EXPECT_EQ(text, "QMVFormView::UpdateTabTitle() - Unrecognised Tab Ident.");
    }
  }
}

// A click checks the page as SelectTab() can, but leaves the host's error and status text alone.
TEST_F(FormViewTest, ClickingATabChangesTheWindowWithoutClearingTheError) {
  ClickTab(2);
  EXPECT_EQ(view.GetCurrentTab(), 2);
  EXPECT_EQ(Page()->text(), "2");
  EXPECT_TRUE(host.parameterError);
  EXPECT_EQ(host.status, "Param 1: out of range");
}

TEST_F(FormViewTest, ClicksAreVetoedWhileBusyOrInError) {
  host.busy = true;
  ClickTab(2);
  EXPECT_EQ(view.GetTabBar()->currentIndex(), 0);
  EXPECT_EQ(view.GetCurrentTab(), 0);

  host.busy = false;
  pageInError = true;
  ClickTab(2);
  EXPECT_EQ(view.GetTabBar()->currentIndex(), 0);
  EXPECT_EQ(view.GetCurrentTab(), 0);
  // One validation after two clicks: the busy host vetoed the first before the page was asked.
  EXPECT_EQ(Page()->validations, 1);
}

TEST_F(FormViewTest, WithNobodyLoggedOnNeitherTheStripNorTheWindowMoves) {
  host.level = 0;
  // An unchanged count also rules out that the same tab's window was quietly made again.
  const int before = created;
  ClickTab(4);
  EXPECT_EQ(view.GetTabBar()->currentIndex(), 0);
  EXPECT_EQ(view.GetCurrentTab(), 0);
  EXPECT_EQ(created, before);
}

TEST_F(FormViewTest, RefreshMakesTheWindowAgainAndSetToDefaultReachesIt) {
  view.SelectTab(5, false, true);
  // Taken after the change to tab 5, so that only the window made by the refresh is counted.
  const int before = created;
  view.RefreshTab();
  EXPECT_EQ(created, before + 1);
  EXPECT_EQ(view.GetCurrentTab(), 5);
  view.SetToDefault();
  EXPECT_EQ(defaults, 1);
}

}  // namespace
