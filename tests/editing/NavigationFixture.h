/*
 * Builds a form view on a fake store and fake hosts, so that tests can page, click and jump
 * between tabs. SetUp clears the remembered pages, adds one parameter per page to the store,
 * registers a factory for each tab and shows the view. The navigator works on that same view,
 * store and registry. Tests place themselves with Enter, which goes through the remembered page,
 * and read the result back through PageType and ShownPage.
 */
#pragma once
// A form view whose tabs hold small test containers and pages: page `type` of tab `tab` shows
// one edit bound to parameter 1000 + 100 * tab + type, whose rule names that tab and page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "app/FormViewHost.h"
#include "app/QMVFormView.h"
#include "app/TabTable.h"
#include "editing/ContainerMemory.h"
#include "editing/PageNavigator.h"
#include "editing/ParameterDlg.h"
#include "editing/TabContainer.h"
#include "editing/TabRegistry.h"

// Tab 3, type 5 gives 1305. The numbers stay distinct between tabs only while types stay below
// 100.
inline CParamIndex PageParameter(int tab, int type) { return page::P(1000 + 100 * tab + type); }

class CTestNumberPage : public CParameterDlg {
 public:
  CTestNumberPage(CPageHost& host, int tab, int type) : CParameterDlg(500 + type, host) {
    BuildPage(tab, {{nullptr, {page::Edit(2000, "Value", PageParameter(tab, type))}}});
  }
};

class FakeFrame : public CFormViewHost {
 public:
  bool IsBusy() const override { return false; }
  int GetAccessLevel() const override { return level; }
  void SetParameterError(bool) override {}
  void SetStatusText(const std::string&) override {}
  int level = 2;
};

// Page counts of the container tabs; System has a folder at type 3.
inline int PageCountOf(int tab) {
  switch (tab) {
    case 1:
      return 24;
    case 2:
      return 12;
    case 3:
      return 20;
    case 4:
      return 24;
    case 5:
      return 4;
    case 6:
      return 9;
    case 7:
      return 19;
    case 11:
      return 8;
    case 12:
      return 4;
    default:
      return 0;
  }
}

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int tab = 0; tab < kTabCount; ++tab) {
      // This memory is not a member of the fixture, so what an earlier test left in it has to be
      // cleared here.
      RememberedPage(tab) = {};
      // A tab without pages still gets one parameter for its single page: tab 9 has 1901, stored
      // with page -1.
      const int pages = std::max(PageCountOf(tab), 1);
      for (int type = 1; type <= pages; ++type) {
        FakeParam& param = host.store.Add(PageParameter(tab, type), Number("1"));
        param.tab = tab;
        param.page = PageCountOf(tab) ? type : -1;
      }
    }
    for (int tab = 0; tab < kTabCount; ++tab) {
      const std::vector<CPageEntry> pages = PagesOf(tab);
      // The factory holds its own copy of pages, because the loop's vector is gone when a tab is
      // entered later.
      tabs.Register(tab, {[this, tab, pages](CPageHost& pageHost) -> std::unique_ptr<CTabWindow> {
                            if (pages.empty())
                              return std::make_unique<CTestNumberPage>(pageHost, tab, 1);
                            return std::make_unique<CTabContainer>(
                                CTabContainer::Options{tab, 900 + tab}, pages, pageHost);
                          },
                          pages});
    }
    tabs.InstallIn(view, host);
    view.resize(900, 600);
    view.show();
    QApplication::setActiveWindow(&view);
    // The focus checks need an active window; a failure here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }

  static std::vector<CPageEntry> PagesOf(int tab) {
    std::vector<CPageEntry> pages;
    for (int type = 1; type <= PageCountOf(tab); ++type) {
      if (tab == 1 && type == 3) {
        pages.push_back(FolderEntry(type, "Folder"));
        continue;
      }
      // On tab 1, types 4 and 5 carry the folder's type 3 here; the other pages carry 0.
      pages.push_back({type, "Page", tab == 1 && type > 3 && type < 6 ? 3 : 0, false, 500 + type,
                       [tab, type](CPageHost& pageHost, int) {
                         return std::make_unique<CTestNumberPage>(pageHost, tab, type);
                       }});
    }
    return pages;
  }

  // Null on a tab with a single page, which is why PageType gives 0 there.
  CTabContainer* Container() { return dynamic_cast<CTabContainer*>(view.GetTabWindow()); }
  int PageType() { return Container() ? Container()->GetPageType() : 0; }
  CParameterDlg* ShownPage() {
    if (auto* container = Container()) return dynamic_cast<CParameterDlg*>(container->GetPage());
    return dynamic_cast<CParameterDlg*>(view.GetTabWindow());
  }
  // Leaving for kNoTab first makes the tab be entered anew even when it is already current, so
  // that the page just written to the memory is the one shown.
  void Enter(int tab, int type) {
    RememberedPage(tab).lastItem = RememberedPage(tab).lastPageType = type;
    view.SelectTab(kNoTab, false, true);
    ASSERT_TRUE(view.SelectTab(tab, false, true));
  }
  // Types a wrong value into the shown page's edit and commits it.
  void BreakShownPage() {
    PutTyped(ShownPage()->Control<QLineEdit>(2000), "99");
    ASSERT_FALSE(ShownPage()->ValidatePage());
  }

  QApplication& app = TestApp();  // before the first widget
  FakeFrame frame;
  FakePageHost host;
  CQMVFormView view{frame};
  CTabRegistry tabs;
  // Declared after the view, host and tabs it refers to. The access level is read through the
  // lambda at each call, so a test may change frame.level midway.
  CPageNavigator navigator{view, host.store, tabs, [this] { return frame.level; }};
  MessageRecorder messages;
};
