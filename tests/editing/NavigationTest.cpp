/*
 * Drives the navigator, the container and its tree through the fixture's view and checks which tab
 * and page end up shown. The tests cover paging by key, direct page selection, tree clicks and
 * jumps to a parameter. Several first commit a wrong value with BreakShownPage, to show which ways
 * off a page are then refused and which are not. Refused or failed jumps are checked by the exact
 * text the message recorder caught.
 */
#include "NavigationFixture.h"

#include "platform/qt/VetoTreeWidget.h"

namespace {

struct PagingCase {
  const char* name;
  int fromTab;
  int fromPage;  // 0 on a single-page tab
  bool forward;
  int toTab;
  int toPage;  // 0: a single page
};

// The page reached in a neighbouring tab is fixed and need not be its last one: going back from
// tab 3 lands on page 4 of tab 2, which has 12, and back from tab 8 on page 3 of tab 7, which has
// 19.
TEST_F(NavigationTest, PagingCrossesIntoTheNeighbouringTabAtItsFixedPage) {
  const PagingCase cases[] = {
      {"F4 inside a tab", 2, 5, true, 2, 6},
      {"F4 steps over a folder", 1, 2, true, 1, 4},
      {"F3 steps over a folder", 1, 4, false, 1, 2},
      {"F4 on the last System page", 1, 24, true, 2, 1},
      {"F3 on the first Menu page", 2, 1, false, 1, 24},
      {"F3 on General", 0, 0, false, 12, 4},
      {"F4 on the last Dial. page", 12, 4, true, 0, 0},
      {"F3 on the first Talk Group page", 3, 1, false, 2, 4},
      {"F4 on Accessory", 7, 5, true, 8, 0},
      {"F3 on Battery", 8, 0, false, 7, 3},
      {"F4 on Lang.", 10, 0, true, 11, 1},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own page, so a failed one does not shift those after it.
    Enter(c.fromTab, c.fromPage);
    c.forward ? navigator.NextPage() : navigator.PreviousPage();
    EXPECT_EQ(view.GetCurrentTab(), c.toTab);
    EXPECT_EQ(PageType(), c.toPage);
  }
}

TEST_F(NavigationTest, NextEditablePageSkipsBatteryAndForDealersService) {
  Enter(7, 2);
  navigator.NextEditablePage();
  EXPECT_EQ(view.GetCurrentTab(), 9);
  // With level 2 the step from tab 7 passes over tab 8 and stops at 9; with level 1 it passes over
  // 9 as well and stops at 10.
  frame.level = 1;
  Enter(7, 2);
  navigator.NextEditablePage();
  EXPECT_EQ(view.GetCurrentTab(), 10);
  Enter(2, 3);
  navigator.NextEditablePage();
  EXPECT_EQ(PageType(), 4);
}

TEST_F(NavigationTest, PagingKeepsAPageWhoseValueIsWrong) {
  // Without the wrong value, page 3 would step to page 4, and page 12, the last one, would leave
  // for tab 3.
  for (int fromPage : {3, 12}) {  // inside the tab and at its end
    SCOPED_TRACE(fromPage);
    Enter(2, fromPage);
    BreakShownPage();
    navigator.NextPage();
    EXPECT_EQ(view.GetCurrentTab(), 2);
    EXPECT_EQ(PageType(), fromPage);
    EXPECT_TRUE(ShownPage()->IsErrorPending());
  }
}

TEST_F(NavigationTest, TheLastPageShownIsWhereATabIsEnteredAgain) {
  Enter(4, 7);
  // Enter wrote 7 to the memory, so coming back to 8 shows that paging updates it.
  navigator.NextPage();
  ASSERT_EQ(PageType(), 8);
  view.SelectTab(0, true, true);
  view.SelectTab(4, true, true);
  EXPECT_EQ(PageType(), 8);
  EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + 508);
}

TEST_F(NavigationTest, SelectPageHandlesTheCurrentTypeFoldersAndTheRange) {
  Enter(1, 2);
  CTabContainer& system = *Container();
  // Starts as true so that the first check proves SelectPage writes the flag even when it
  // succeeds.
  bool outOfRange = true;
  EXPECT_TRUE(system.SelectPage(2, &outOfRange));
  EXPECT_FALSE(outOfRange);
  EXPECT_FALSE(system.SelectPage(3, &outOfRange));  // a folder, no step
  EXPECT_FALSE(outOfRange);
  // Tab 1 has types 1 to 24, so 25 is the first one past the end. Unlike the folder, it sets the
  // flag, and the shown page stays 2 in both cases.
  EXPECT_FALSE(system.SelectPage(25, &outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_EQ(system.GetPageType(), 2);
  EXPECT_EQ(view.CurrentHelpContext(), 0x20000u + 502);
}

TEST_F(NavigationTest, ATreeClickCannotLeaveAWrongValue) {
  Enter(2, 3);
  platform::qt::VetoTreeWidget* tree = Container()->Tree();
  BreakShownPage();
  // Tree rows count from 0 and types from 1, so row 5 is type 6. The refused click must also put
  // the tree back on row 2, the item of the page still shown.
  tree->setCurrentItem(tree->topLevelItem(5));
  EXPECT_EQ(PageType(), 3);
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(2));

  // With an acceptable value typed, the same click goes through and is remembered.
  PutTyped(ShownPage()->Control<QLineEdit>(2000), "4");
  tree->setCurrentItem(tree->topLevelItem(5));
  EXPECT_EQ(PageType(), 6);
  EXPECT_EQ(RememberedPage(2).lastPageType, 6);
}

TEST_F(NavigationTest, AFolderClickMovesTheTreeButNotThePage) {
  Enter(1, 2);
  platform::qt::VetoTreeWidget* tree = Container()->Tree();
  tree->setCurrentItem(tree->topLevelItem(2));  // the folder
  EXPECT_EQ(PageType(), 2);
  // The two remembered values part here: lastItem follows the tree to the folder, while
  // lastPageType stays with the page still shown.
  EXPECT_EQ(RememberedPage(1).lastItem, 3);
  EXPECT_EQ(RememberedPage(1).lastPageType, 2);
}

TEST_F(NavigationTest, GotoShowsThePageOfTheParameterAndFocusesIt) {
  navigator.GotoParameter(PageParameter(3, 5), true);
  EXPECT_EQ(view.GetCurrentTab(), 3);
  EXPECT_EQ(PageType(), 5);
  EXPECT_EQ(QApplication::focusWidget(), ShownPage()->Control(2000));
  // Tab 9 has a single page, so the page -1 stored with its parameter is no error, as it would be
  // on a tab with pages.
  navigator.GotoParameter(PageParameter(9, 1), true);
  EXPECT_EQ(view.GetCurrentTab(), 9);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NavigationTest, GotoOfAPerElementTalkGroupParameterAddsItsElementToThePage) {
  FakeParam& udsl = host.store.Add(page::P(3360, 4, 0), Number("0"));
  udsl.tab = 3;
  udsl.page = 8;
  // Page 8 plus element 4 gives page 12. Only the page is checked, since the edit on it is bound
  // to 1312 and not to this parameter.
  navigator.GotoParameter(page::P(3360, 4, 0), true);
  EXPECT_EQ(PageType(), 12);
}

TEST_F(NavigationTest, GotoTellsWhyItCouldNotShowTheParameter) {
  FakeParam& noTab = host.store.Add(page::P(5000), Number("0"));
  noTab.tab = -1;
  FakeParam& noPage = host.store.Add(page::P(5001), Number("0"));
  noPage.tab = 2;
  noPage.page = -1;
  FakeParam& beyond = host.store.Add(page::P(5002), Number("0"));
  beyond.tab = 2;
  // Tab 2 ends at page 12, so 13 cannot be selected.
  beyond.page = 13;
  FakeParam& elsewhere = host.store.Add(page::P(5003), Number("0"));
  elsewhere.tab = 2;
  // Page 2 exists but its only edit is bound to 1202, so the jump arrives and then finds no
  // control for 5003.
  elsewhere.page = 2;

  const std::pair<CParamIndex, const char*> cases[] = {
      {page::P(5000), "Unable to find tab information for this parameter"},
      {page::P(5001), "Unable to find page information for this parameter"},
      {page::P(5002), "Failed to select the correct page within a tab."},
      {page::P(5003), "Could not find the specified parameter on the\nselected page."},
      {page::P(6000), "FakeStore: Parameter not defined"},
  };
  for (const auto& [index, message] : cases) {
    messages.shown.clear();
    navigator.GotoParameter(index, true);
    EXPECT_EQ(messages.shown, std::vector<std::string>{message});
  }
}

TEST_F(NavigationTest, OnlyValidationsGotoLeavesAWrongValue) {
  Enter(2, 3);
  BreakShownPage();
  // The flag true makes the jump respect the wrong value. The message tells which step was
  // refused: the change of tab here, the change of page within tab 2 below.
  navigator.GotoParameter(PageParameter(4, 2), true);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Failed to select the correct tabbed page."});
  EXPECT_EQ(view.GetCurrentTab(), 2);

  messages.shown.clear();
  navigator.GotoParameter(PageParameter(2, 7), true);
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"Failed to select the correct page within a tab."});
  EXPECT_EQ(PageType(), 3);

  // With false the same jump leaves the page although its value is still wrong.
  navigator.GotoParameter(PageParameter(2, 7), false);
  EXPECT_EQ(PageType(), 7);
}

TEST_F(NavigationTest, F5AsksNothingWhileThePageIsWrongAndGoesToTheChosenParameter) {
  int asked = 0;
  navigator.SetParameterChooser([&]() -> std::optional<CParamIndex> {
    ++asked;
    return PageParameter(11, 6);
  });
  Enter(2, 3);
  BreakShownPage();
  navigator.Goto();
  // The wrong page stops Goto before the chooser is called, so the user is not asked for a
  // parameter that could not be shown.
  EXPECT_EQ(asked, 0);
  PutTyped(ShownPage()->Control<QLineEdit>(2000), "2");
  navigator.Goto();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view.GetCurrentTab(), 11);
  EXPECT_EQ(PageType(), 6);
}

}  // namespace
