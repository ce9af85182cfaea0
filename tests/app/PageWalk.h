#pragma once
// Walks every registered tab and page of the running program's form view, and checks that a
// page shows its own controls: the page is on screen, each parameter it shows that is visible
// for the open customisation has its control (or its grid) shown, and a page with something to
// show is not empty.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <string>

#include "app/QMVFormView.h"
#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"
#include "editing/TabContainer.h"
#include "editing/TabRegistry.h"
#include "model/ParamIndex.h"
#include "model/RulesError.h"
#include "pages/ProgramTabs.h"

namespace page_walk {

// One page of a tab: its tab, its page type (0 for a single-page tab) and its caption.
struct PageId {
  int tab;
  int type;
  std::string caption;
  std::string Name() const {
    return "tab " + std::to_string(tab) + " page " + std::to_string(type) + " " + caption;
  }
};

// The pages of the registry, in tab order and then in page-table order; folders left out.
inline std::vector<PageId> EveryPage() {
  std::vector<PageId> pages;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const CTabRegistration* registration = ProgramTabs().Find(tab);
    if (!registration) continue;
    if (registration->page) pages.push_back({tab, 0, ""});
    for (const CPageEntry& entry : registration->pages)
      if (entry.create) pages.push_back({tab, entry.type, entry.caption});
  }
  return pages;
}

// The window of the page shown: the single page, or the page of the container.
inline CTabWindow* ShownPage(CQMVFormView& view) {
  CTabWindow* window = view.GetTabWindow();
  auto* container = dynamic_cast<CTabContainer*>(window);
  return container ? container->GetPage() : window;
}

// Shows `page` in the view, once what it posted has run; false when the container refuses the
// page type (a page this radio has no tree item for).
inline bool Show(CQMVFormView& view, const PageId& page) {
  if (view.GetCurrentTab() != page.tab && !view.SelectTab(page.tab, false, true)) return false;
  if (page.type != 0) {
    auto* container = dynamic_cast<CTabContainer*>(view.GetTabWindow());
    bool outOfRange = false;
    if (!container || !container->SelectPageEx(page.type, &outOfRange, 0) || outOfRange)
      return false;
  }
  QCoreApplication::processEvents();
  return true;
}

// Whether a parameter the page shows is visible for the open customisation; a parameter the
// customisation does not hold is not.
inline bool IsShownVisible(CParameterDlg& page, const CParameterDlg::Shown& shown) {
  try {
    return page.IsParameterVisible(shown.index, shown.control);
  } catch (const CRulesError&) {
    return false;
  }
}

// The page is on screen with a size, every visible parameter's control or grid is shown, and a
// page with any visible parameter (or without parameters of its own) shows some control.
inline void ExpectShowsItsControls(CTabWindow* window, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_NE(window, nullptr) << "no page";
  QWidget* page = window->Widget();
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(page->size().isEmpty());
  bool anyVisible = false;
  if (auto* dialog = dynamic_cast<CParameterDlg*>(window)) {
    for (const CParameterDlg::Shown& shown : dialog->ShownParameters()) {
      QWidget* control = shown.control ? shown.control : static_cast<QWidget*>(shown.grid);
      if (!control || !IsShownVisible(*dialog, shown)) continue;
      anyVisible = true;
      EXPECT_TRUE(control->isVisibleTo(page))
          << ParamMessagePrefix(shown.index) << control->metaObject()->className();
    }
  }
  int shownControls = 0;
  for (QWidget* child : page->findChildren<QWidget*>())
    if (child->isVisibleTo(page) && !child->size().isEmpty()) ++shownControls;
  const bool holdsParameters = dynamic_cast<CParameterDlg*>(window) != nullptr;
  if (anyVisible || !holdsParameters) {
    EXPECT_GT(shownControls, 0) << "an empty page";
  }
}

}  // namespace page_walk
