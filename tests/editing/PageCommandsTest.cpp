/*
 * Runs the View and Edit commands against pages the fixture really shows, then checks which tab
 * and page came up, what the store holds and which messages appeared. A page command finds where
 * its target lives and asks the view to go there, but a wrong value on the shown page holds the
 * view where it is. The clipboard commands act on the widget with the focus, so their tests place
 * the focus first.
 */
#include "editing/PageCommands.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>

#include <QMainWindow>
#include "NavigationFixture.h"

#include "app/FrameCommands.h"
#include "app/core/CommandIds.h"
#include "editing/ClipboardCommands.h"
#include "editing/EditingCommands.h"
#include "editing/PageCommandTable.h"
#include "editing/PageControls.h"
#include "platform/qt/VetoTreeWidget.h"

namespace {

class PageCommandsTest : public NavigationTest {
 protected:
  // The runner ignores its number and calls the command at once, so nothing handed to it is still
  // waiting when it returns.
  CPageCommands commands{view, navigator,
                         [](int, const std::function<void()>& command) { command(); }};
};

// Follows the item texts down the submenus; a missing text or an empty path gives null. Each text
// before the last must name an item with a submenu, and the last must not occur earlier in the
// path, as meeting it ends the search.
QAction* FindItem(QMenu& menu, const QStringList& path) {
  QMenu* current = &menu;
  for (const QString& part : path) {
    QAction* found = nullptr;
    for (QAction* action : current->actions())
      if (action->text() == part) found = action;
    if (!found) return nullptr;
    if (part == path.last()) return found;
    current = found->menu();
  }
  return nullptr;
}

TEST_F(PageCommandsTest, APageCommandOpensThePageOfItsParameter) {
  // The command goes by the place stored with the parameter, tab 3 and page 8. PageType() is a
  // separate number: 10 for this page.
  FakeParam& udsl = host.store.Add(page::P(3360, 2, 0), Number("0"));
  udsl.tab = 3;
  udsl.page = 8;
  EXPECT_TRUE(commands.Execute(40018));  // UDSL 3
  EXPECT_EQ(view.GetCurrentTab(), 3);
  EXPECT_EQ(PageType(), 10);
  EXPECT_TRUE(commands.Execute(32796));  // Battery
  EXPECT_EQ(view.GetCurrentTab(), 8);
  EXPECT_TRUE(commands.Execute(kPinEntryCommand));
  EXPECT_EQ(view.GetCurrentTab(), 6);
  EXPECT_EQ(PageType(), 4);
  EXPECT_FALSE(commands.Execute(32786));  // Next Page is not a page command
}

TEST_F(PageCommandsTest, APageCommandLeavesNoWrongValue) {
  Enter(2, 3);
  BreakShownPage();
  commands.Execute(32788);  // View > General
  EXPECT_EQ(view.GetCurrentTab(), 2);
  EXPECT_TRUE(messages.shown.empty());

  // Tab 1 is not the shown tab 2, so this command needs a change of tab, which the wrong value
  // prevents. This time the user is told.
  FakeParam& equipment = host.store.Add(page::P(1000), Number("0"));
  equipment.tab = 1;
  commands.Execute(32903);  // View > System > Equipment Definition
  EXPECT_EQ(view.GetCurrentTab(), 2);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Failed to select the correct tabbed page."});
}

TEST_F(PageCommandsTest, MenuItemsFollowTheirPathsAndTheRadio) {
  QMenu viewMenu;
  commands.AddMenus(viewMenu);
  QAction* channels = FindItem(
      viewMenu, {"System", "General System Parameters", "Subscriber and Control Channels"});
  ASSERT_NE(channels, nullptr);
  ASSERT_NE(FindItem(viewMenu, {"Security", "Access To Terminal", "Pin Entry"}), nullptr);

  // The other three calls each differ from (false, 2, "AK5") in one argument, so each changed text
  // or enabled state can be traced to that argument.
  commands.UpdateActions(false, 2, "BK1");
  EXPECT_TRUE(channels->isEnabled());
  EXPECT_EQ(commands.Action(kVehicleAdaptorCommand)->text(), "Vehicle Installation");
  EXPECT_FALSE(commands.Action(kJackSocketCommand)->isEnabled());
  commands.UpdateActions(false, 2, "AK5");
  EXPECT_EQ(commands.Action(kVehicleAdaptorCommand)->text(), "Vehicle Adaptor");
  EXPECT_TRUE(commands.Action(kJackSocketCommand)->isEnabled());
  commands.UpdateActions(true, 2, "AK5");
  EXPECT_FALSE(channels->isEnabled());
  commands.UpdateActions(false, 0, "AK5");
  EXPECT_FALSE(commands.Action(kJackSocketCommand)->isEnabled());

  channels->trigger();
  EXPECT_EQ(view.GetCurrentTab(), 0);  // nothing of this test customisation has 1400
}

TEST_F(PageCommandsTest, PasteMarksTheEditSoThatLeavingItCommits) {
  Enter(2, 3);
  auto* edit = ShownPage()->Control<QLineEdit>(2000);
  edit->setFocus();
  edit->selectAll();
  QApplication::clipboard()->setText("42");
  ASSERT_TRUE(clipboard::CanPaste());
  clipboard::Paste();
  // QLineEdit's setText() would leave this flag false; the paste has to count as the user's own
  // edit for the loss of focus below to store 42.
  EXPECT_TRUE(edit->isModified());
  EXPECT_EQ(edit->text(), "42");
  Container()->Tree()->setFocus();
  EXPECT_EQ(host.store.Value(PageParameter(2, 3)), "42");

  QApplication::clipboard()->clear();
  edit->setFocus();
  clipboard::Paste();
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"Cannot Paste from clipboard - Does not contain text"});
}

// Edit > Paste reaches the edit through no key of its own: what the edit refuses of the
// clipboard's text is reported all the same, and the edit keeps its text.
TEST_F(PageCommandsTest, EditPasteReportsWhatTheEditRefuses) {
  Enter(2, 3);
  auto* edit = ShownPage()->Control<QLineEdit>(2000);
  std::vector<CPageEdit::Refusal> refusals;
  // The report belongs to the class, not to this edit, and the lambda refers to a local vector, so
  // it must be taken out before the test returns.
  CPageEdit::SetRefusalReport(
      [&](const CPageEdit::Refusal& refusal) { refusals.push_back(refusal); });
  // Both texts begin with a digit, yet the paste is refused whole: the selected 1 stays and does
  // not become 4.
  for (const QString& pasted : {QString("4\t2"), QString::fromUtf8("4\xF0\x9F\x98\x80")}) {
    SCOPED_TRACE(pasted.toStdString());
    refusals.clear();
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(pasted);
    clipboard::Paste();
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_EQ(edit->text(), "1");
  }
  CPageEdit::SetRefusalReport({});
}

TEST_F(PageCommandsTest, ClipboardCommandsNeedAnEditWithTheFocus) {
  Enter(2, 3);
  QComboBox combo(ShownPage());
  combo.show();
  combo.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &combo);
  EXPECT_FALSE(clipboard::CanCopy());
  clipboard::Copy();
  clipboard::Cut();
  clipboard::Delete();
  EXPECT_EQ(messages.shown, std::vector<std::string>(3, "Window is not editable"));

  auto* edit = ShownPage()->Control<QLineEdit>(2000);
  edit->setFocus();
  edit->selectAll();
  EXPECT_TRUE(clipboard::CanCopy());
  clipboard::Cut();
  EXPECT_EQ(QApplication::clipboard()->text(), "1");
  EXPECT_EQ(edit->text(), "");
}

// Edit > Set to Default reaches the page through the view and its container.
TEST_F(PageCommandsTest, SetToDefaultTravelsThroughViewAndContainer) {
  Enter(11, 2);
  BreakShownPage();
  // Raised by hand, so that the check below holds whatever BreakShownPage() did to the flag.
  host.parameterError = true;
  view.SetToDefault();
  EXPECT_FALSE(ShownPage()->IsErrorPending());
  EXPECT_FALSE(host.parameterError);
  EXPECT_EQ(host.store.Value(PageParameter(11, 2)), "10");
  EXPECT_EQ(ShownPage()->Control<QLineEdit>(2000)->text(), "10");
  EXPECT_EQ(host.titled.back(), 11);
}

}  // namespace

namespace {

// The frame's F4 and Copy reach the navigator and the clipboard commands.
TEST_F(PageCommandsTest, TheFramesCommandsReachTheEditingCommands) {
  QMainWindow window;
  CFrameCommands frameCommands(window);
  // Joins the frame's actions to the view; the test then works through the actions alone and never
  // calls this object.
  CEditingCommands editing(frameCommands, view, host.store, tabs, [this] { return frame.level; });
  Enter(12, 2);
  frameCommands.Action(cmd::NextPage)->trigger();
  EXPECT_EQ(PageType(), 3);
  frameCommands.Action(cmd::PreviousPage)->trigger();
  EXPECT_EQ(PageType(), 2);

  auto* edit = ShownPage()->Control<QLineEdit>(2000);
  edit->setFocus();
  edit->selectAll();
  frameCommands.Action(cmd::EditCopy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "1");
}

}  // namespace
