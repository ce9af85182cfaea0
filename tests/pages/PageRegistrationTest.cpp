// Every page of every registered tab, built on the installation's rule file: each parameter it
// binds or shows has a rule naming the tab and page that show it, and each list it fills from
// a rule finds choice texts there.

#include <gtest/gtest.h>

#include "RuleFilePageHost.h"
#include "editing/PageNavigator.h"
#include "editing/ParameterDlg.h"
#include "editing/TabRegistry.h"
#include "model/RulesError.h"
#include "pages/ProgramTabs.h"
#include "tests/editing/EditingTestApp.h"

namespace {

void CheckPage(const CPageEntry& entry, int tab, bool inContainer, RuleFilePageHost& host) {
  SCOPED_TRACE("tab " + std::to_string(tab) + " page " + std::to_string(entry.type));
  std::unique_ptr<CTabWindow> window = entry.create(host, 1);
  auto* page = dynamic_cast<CParameterDlg*>(window.get());
  // A page that holds no parameter (PIN Entry) can always be left and has nothing to check.
  if (!page) {
    EXPECT_TRUE(window->ValidatePage());
    return;
  }
  EXPECT_EQ(page->GetTab(), tab);
  const std::vector<CParameterDlg::Shown> shown = page->ShownParameters();
  EXPECT_FALSE(shown.empty());
  for (const CParameterDlg::Shown& parameter : shown) {
    SCOPED_TRACE(ParamMessagePrefix(parameter.index));
    try {
      EXPECT_EQ(host.access.GetTab(parameter.index), tab);
      if (inContainer) {
        EXPECT_EQ(PageOfParameter(host.access, tab, parameter.index), entry.type);
      }
      if (parameter.listFromRule) {
        EXPECT_FALSE(host.access.GetListTexts(parameter.index).empty());
      }
    } catch (const CRulesError& error) {
      ADD_FAILURE() << error.GetMessage();
    }
  }
}

TEST(PageRegistration, EveryRegisteredPageAgreesWithTheRuleFile) {
  TestApp();
  RuleFilePageHost host;
  int pages = 0;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const CTabRegistration* registration = ProgramTabs().Find(tab);
    if (!registration) continue;
    if (registration->page) {
      CheckPage(*registration->page, tab, false, host);
      ++pages;
    }
    for (const CPageEntry& entry : registration->pages)
      if (entry.create) {
        CheckPage(entry, tab, true, host);
        ++pages;
      }
  }
  EXPECT_GT(pages, 0);
  EXPECT_EQ(host.modified, 0) << "building a page changed the customisation";
}

}  // namespace
