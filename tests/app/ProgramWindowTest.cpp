// The program's window as main() puts it together: the editing layer's page commands in the
// frame's View menu.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "InstalledProgram.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "editing/PageCommandTable.h"
#include "editing/ParameterDlg.h"
#include "editing/TabContainer.h"
#include "pages/general/GeneralPages.h"

namespace {

class ProgramWindowTest : public InstalledProgram {
 protected:
  // The item at `path` of the menu bar's menu `title`; null when there is none.
  QAction* Item(const QString& title, const QStringList& path) {
    QMenu* menu = nullptr;
    for (QAction* top : Frame().menuBar()->actions())
      if (top->text() == title) menu = top->menu();
    for (const QString& part : path) {
      if (menu == nullptr) return nullptr;
      QAction* found = nullptr;
      for (QAction* action : menu->actions())
        if (action->text() == part) found = action;
      if (found == nullptr || part == path.last()) return found;
      menu = found->menu();
    }
    return nullptr;
  }
};

TEST_F(ProgramWindowTest, TheViewMenuOffersThePageCommandsAndOneOpensItsPage) {
  const QPointer<QAction> battery = Item("&View", {"Battery"});
  QAction* equipment = Item("&View", {"System", "Equipment Definition"});
  ASSERT_FALSE(battery.isNull());
  ASSERT_NE(equipment, nullptr);
  ASSERT_NE(Item("&View", {"Security", "Access To Terminal", "Pin Entry"}), nullptr);
  ASSERT_NE(Item("&View", {"&Goto..."}), nullptr);  // the frame's own commands stay
  EXPECT_NE(Item("&View", {"Accessory", "Vehicle Installation"}), nullptr);  // a BK1 radio

  battery->trigger();
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), 8);
  equipment->trigger();
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), 1);
  auto* system = dynamic_cast<CTabContainer*>(Frame().GetFormView()->GetTabWindow());
  ASSERT_NE(system, nullptr);  // the program's registry made the System tab
  EXPECT_EQ(system->GetPageType(), 1);
  EXPECT_NE(dynamic_cast<CParameterDlg*>(system->GetPage()), nullptr);

  Frame().RadioSession().Progress().Open("Busy", true);
  EXPECT_FALSE(equipment->isEnabled());
  Frame().RadioSession().Progress().Close();
  EXPECT_TRUE(equipment->isEnabled());

  // Another menu set and back: the items come back with the rebuilt menus.
  Frame().SwitchMenu(menuset::Validation);
  EXPECT_EQ(Item("&View", {"Battery"}), nullptr);
  Frame().SwitchMenu(menuset::Normal);
  ASSERT_FALSE(battery.isNull()) << "the page commands are made once and kept";
  EXPECT_EQ(Item("&View", {"Battery"}), battery.data());
}

TEST_F(ProgramWindowTest, WithoutAUserThePageCommandsAreDisabled) {
  TestApp().GetLogon().accessLevel = 0;
  Frame().SwitchMenu(menuset::Normal);
  EXPECT_FALSE(Item("&View", {"System", "Equipment Definition"})->isEnabled());
  for (int id : {cmd::Goto, cmd::NextPage, cmd::PreviousPage, cmd::NextEditablePage})
    EXPECT_FALSE(Frame().Commands().Action(id)->isEnabled()) << id;
}

// F9 on the Accessory tab passes over Battery to the service log, or for a dealer, who has no
// log, to the language page.
TEST_F(ProgramWindowTest, NextEditablePageFromAccessoryReachesTheServiceLog) {
  QAction* next = Frame().Commands().Action(cmd::NextEditablePage);
  ASSERT_EQ(next->shortcut(), QKeySequence(Qt::Key_F9));
  for (const auto& [level, tab] : {std::pair{3, 9}, std::pair{1, 10}}) {
    SCOPED_TRACE(level);
    TestApp().GetLogon().accessLevel = level;
    Frame().SwitchMenu(menuset::Normal);
    ASSERT_TRUE(Frame().GetFormView()->SelectTab(7, false, true));
    next->trigger();
    EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), tab);
    EXPECT_EQ(dynamic_cast<CParaService*>(Frame().GetFormView()->GetTabWindow()) != nullptr,
              tab == 9);
  }
}

}  // namespace
