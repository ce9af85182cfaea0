// Validation stopped on a page of the real program, then a change of tab: the page that the pass
// stopped on, its menus and the pass's queued steps go without harm, whatever the user clicked
// while the "Validation Stopped" box was open.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolBar>

#include "InstalledProgram.h"
#include "app/FrameStatusPanes.h"
#include "app/QMVFormView.h"
#include "app/ValidationCommands.h"
#include "app/core/CommandIds.h"
#include "model/TabIndex.h"
#include "platform/qt/VetoTabBar.h"

namespace {

const char* const kFolderMissing =
    "Param 3800[0]: A single Talk Group Folder is required for the customisation to be valid";
const char* const kStopped =
    "Validation Stopped Or Aborted\nValidation Violation(s) May Still Exist";

class ValidationStopTest : public InstalledProgram {
 protected:
  CQMVFormView& View() { return *Frame().GetFormView(); }
  bool PausedAtViolation() { return Frame().HasParameterError(); }
  // Validate, until the pass waits at a violation.
  void ValidateToAStop() {
    shown.clear();
    Frame().Commands().Action(cmd::Validate)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));
    ASSERT_EQ(Frame().GetMenuSet(), menuset::Validation);
  }
  // Stop; while its box is open the user clicks every button of the tool bar several times (the
  // clicks reach the program while the box waits), then presses Enter.
  void StopClickingTheToolBar() {
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      for (int click = 0; click < 3; ++click)
        for (QAction* button : Frame().Commands().ToolBar()->actions())
          if (!button->isSeparator() && IsValidationCommand(button))
            QMetaObject::invokeMethod(button, &QAction::trigger, Qt::QueuedConnection);
      RunPostedEvents();
      return IDOK;
    });
    Frame().Commands().Action(cmd::StopValidation)->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kStopped);
    EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
    TheMainLoopRuns();
  }
  // The main event loop: what was posted runs, and what was left for deletion is deleted.
  void TheMainLoopRuns() {
    RunPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The commands of the validation tool bar; its other buttons open files and dialogs.
  bool IsValidationCommand(QAction* button) {
    for (int id : {cmd::StopValidation, cmd::ValidateContinue, cmd::ValidateIgnore,
                   cmd::ValidateRestart, cmd::Validate})
      if (Frame().Commands().Action(id) == button) return true;
    return false;
  }
  // A click on the tab's caption, and the second after it.
  void ClickTab(int tab) {
    View().GetTabBar()->setCurrentIndex(tab);
    TheMainLoopRuns();
    ASSERT_EQ(View().GetCurrentTab(), tab);
  }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* menu : Frame().menuBar()->actions()) titles << menu->text();
    return titles;
  }
};

TEST_F(ValidationStopTest, StoppedOnTheTalkGroupFoldersPageTheSystemTabIsShownSafely) {
  NewFromBlankTemplate();
  ValidateToAStop();
  EXPECT_EQ(Frame().StatusPanes().Message(), kFolderMissing);
  EXPECT_EQ(View().GetCurrentTab(), kTalkGroupTab);
  EXPECT_TRUE(MenuTitles().contains("Folders")) << MenuTitles().join(",").toStdString();

  StopClickingTheToolBar();
  // The Folders menu stays while its page does, through the switch of the menus.
  EXPECT_TRUE(MenuTitles().contains("Folders")) << MenuTitles().join(",").toStdString();
  ClickTab(kSystemTab);
  EXPECT_FALSE(MenuTitles().contains("Folders"));
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
  EXPECT_EQ(shown.size(), 1u);  // the clicks started nothing

  // Validation runs again as before.
  ValidateToAStop();
  EXPECT_EQ(Frame().StatusPanes().Message(), kFolderMissing);
}

}  // namespace
