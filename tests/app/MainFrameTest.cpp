/*
 * Checks how the main window keeps its menus, toolbar, commands, status panes and tabs in step
 * with the access level, the link state, a running progress dialog and the document. The fixture
 * builds and shows a new frame for each test and gives the form view stub pages, whose answers the
 * test sets through the fixture's fields. The access level lives in the application object,
 * outside the frame, so SetUp and TearDown both put it back to 0. What the frame posts takes
 * effect once events are processed.
 */
#include "app/MainFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/FrameSessionHost.h"
#include "app/FrameStatusPanes.h"
#include "app/QMVFormView.h"
#include "app/TabTable.h"
#include "app/core/CommandIds.h"
#include "platform/qt/RegisteredMessages.h"

namespace {

// Works on the fixture's fields through pointers, so a test can change the answer of a page that
// already exists, and the count of defaults is the same whichever page is reached.
class PageWindow : public QLabel, public CTabWindow {
 public:
  PageWindow(QWidget* parent, bool* inError, int* defaults)
      : QLabel(parent), m_inError(inError), m_defaults(defaults) {}
  QWidget* Widget() override { return this; }
  bool ValidatePage() override { return !*m_inError; }
  void SetToDefault() override { ++*m_defaults; }

 private:
  bool* m_inError;
  int* m_defaults;
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp().GetLogon().accessLevel = 0;
    frame = std::make_unique<CMainFrame>(TestApp());
    // The factory ignores the tab number, so every tab gets the same kind of stub. It is set
    // before the window is shown and before a test selects a tab.
    frame->GetFormView()->SetTabWindowFactory([this](int, QWidget* parent) {
      return std::make_unique<PageWindow>(parent, &pageInError, &defaults);
    });
    frame->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { TestApp().GetLogon().accessLevel = 0; }

  // The level is changed first because SwitchMenu then brings menus and commands into line with
  // it. This also returns to the normal set, so a test of another set has to switch again
  // afterwards.
  void LogOn(int level) {
    TestApp().GetLogon().accessLevel = level;
    frame->SwitchMenu(menuset::Normal);
  }
  bool Enabled(int id) { return frame->Commands().Action(id)->isEnabled(); }
  // A click the user makes somewhere in the window.
  void UserClicks() { QTest::mouseClick(frame->statusBar(), Qt::LeftButton); }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
    return titles;
  }
  // Looks only at the direct entries of each top-level menu, not into submenus. It tells whether a
  // command is listed at all, which is separate from whether it is enabled.
  bool MenusOffer(int id) {
    for (QAction* menu : frame->menuBar()->actions())
      if (menu->menu()->actions().contains(frame->Commands().Action(id))) return true;
    return false;
  }
  // A separator is given as 0, so a comparison fixes the grouping of the buttons as well as their
  // order.
  QList<int> ToolBarIds() {
    QList<int> ids;
    for (QAction* action : frame->Commands().ToolBar()->actions())
      ids << (action->isSeparator() ? 0 : action->data().toInt());
    return ids;
  }

  std::unique_ptr<CMainFrame> frame;
  bool pageInError = false;
  int defaults = 0;
};

TEST_F(MainFrameTest, StartsWithTheNormalSetAndTheRadioPanes) {
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_EQ(MenuTitles(),
            QStringList({"&File", "&Edit", "&View", "&Tools", "&Options", "&User", "&Help"}));
  EXPECT_EQ(ToolBarIds(), QList<int>({57600, 57601, 32778, 32844, 32780, 40013, 32782, 0, 32784,
                                      32894, 0, 32802, 32896, 0, 32801, 0, 32805, 0, 57670}));
  for (QAction* action : frame->Commands().ToolBar()->actions()) {
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
    }
  }
  EXPECT_EQ(frame->StatusPanes().ModelText(), "NXB5000");
  EXPECT_EQ(frame->StatusPanes().BandText(), "TS");
  EXPECT_EQ(frame->StatusPanes().LinkText(), "");
  EXPECT_EQ(frame->windowTitle(), "Varnok Quillon");
}

// The loop index is cast to FrameMessage, so the names stand in the order of that enumeration, and
// a message added there needs its name here at the same position.
TEST_F(MainFrameTest, RegistersTheSixMessages) {
  const char* names[] = {"TrelmaCommsControl",      "TrelmaStatusBarDefaultButton",
                         "TrelmaInitComms",         "TrelmaExecuteCmdLine",
                         "TrelmaStartCommsSession", "TrelmaLevel2Validation"};
  for (int i = 0; i < CMainFrame::FrameMessageCount; ++i)
    EXPECT_EQ(platform::qt::RegisteredMessageName(
                  frame->MessageId(static_cast<CMainFrame::FrameMessage>(i))),
              names[i]);
}

// A higher level does not simply add commands: going from 2 to 3 brings Debug Terminal into the
// menus but disables Save As User, and Log Off, which is enabled at level 0, is disabled at 3.
TEST_F(MainFrameTest, CommandsFollowTheAccessLevel) {
  EXPECT_FALSE(Enabled(cmd::FileNew));
  EXPECT_FALSE(Enabled(cmd::Validate));
  EXPECT_TRUE(Enabled(cmd::LogOff));
  EXPECT_TRUE(Enabled(cmd::About));
  EXPECT_FALSE(MenusOffer(cmd::DebugTerminal));

  LogOn(2);
  EXPECT_TRUE(Enabled(cmd::FileNew));
  EXPECT_TRUE(Enabled(cmd::SaveAsUser));
  EXPECT_FALSE(Enabled(cmd::ValidateIgnore));
  EXPECT_FALSE(MenusOffer(cmd::DebugTerminal));

  LogOn(3);
  EXPECT_FALSE(Enabled(cmd::LogOff));
  EXPECT_FALSE(Enabled(cmd::SaveAsUser));
  EXPECT_TRUE(MenusOffer(cmd::DebugTerminal));
  EXPECT_TRUE(Enabled(cmd::DebugTerminal));
}

TEST_F(MainFrameTest, CommandsFollowBusyLinkAndDocument) {
  LogOn(1);
  EXPECT_FALSE(Enabled(cmd::Save));
  frame->SetDocumentModified(true);
  EXPECT_TRUE(Enabled(cmd::Save));

  EXPECT_FALSE(Enabled(cmd::UploadCustomisation));
  frame->SetLinkState(LINK_IDLE);
  EXPECT_TRUE(Enabled(cmd::UploadCustomisation));
  EXPECT_EQ(frame->StatusPanes().LinkText(), "R");

  // An open progress dialog alone makes the frame busy. It overrides the modified document and the
  // link that enabled Save and Upload above, while Exit stays available; closing it gives Save
  // back with no further call.
  frame->RadioSession().Progress().Open("Uploading", true);
  EXPECT_TRUE(frame->IsBusy());
  EXPECT_FALSE(Enabled(cmd::Save));
  EXPECT_FALSE(Enabled(cmd::UploadCustomisation));
  EXPECT_TRUE(Enabled(cmd::Exit));
  frame->RadioSession().Progress().Close();
  EXPECT_TRUE(Enabled(cmd::Save));
}

TEST_F(MainFrameTest, SetToDefaultPostsTheMessageThatReachesThePage) {
  EXPECT_FALSE(Enabled(cmd::SetToDefault));
  // The command becomes available once a parameter error is flagged. A direct call to the page
  // would already make the count 1 at the first check after the trigger.
  frame->SetParameterError(true);
  ASSERT_TRUE(Enabled(cmd::SetToDefault));
  frame->Commands().Action(cmd::SetToDefault)->trigger();
  EXPECT_EQ(defaults, 0);  // posted, not called
  QCoreApplication::processEvents();
  EXPECT_EQ(defaults, 1);
}

TEST_F(MainFrameTest, LegacyTogglesUnlessThePageIsInError) {
  frame->GetFormView()->SelectTab(4, false, true);
  QAction* legacy = frame->Commands().Action(cmd::ViewLegacy);
  // A checkable action flips its own mark when triggered, so a refused toggle has to put the mark
  // back as well as leave the setting alone. The current tab must survive both the refused and the
  // accepted toggle.
  pageInError = true;
  legacy->trigger();
  EXPECT_FALSE(frame->IsShowLegacy());
  EXPECT_FALSE(legacy->isChecked());
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), 4);

  pageInError = false;
  legacy->trigger();
  EXPECT_TRUE(frame->IsShowLegacy());
  EXPECT_TRUE(legacy->isChecked());
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), 4);

  frame->SetLinkState(LINK_IDLE);
  EXPECT_FALSE(legacy->isEnabled());
}

TEST_F(MainFrameTest, ALinkComingUpMovesTalkGroupToGeneral) {
  CQMVFormView* view = frame->GetFormView();
  view->SelectTab(3, false, true);
  frame->SetStatusText("kept?");
  // Without the click the page's message would still be standing, and the clear that comes with
  // the link would not remove it.
  UserClicks();
  frame->SetLinkState(LINK_IDLE);
  EXPECT_EQ(view->GetCurrentTab(), 0);
  EXPECT_EQ(frame->StatusPanes().Message(), "");

  view->SelectTab(7, false, true);
  frame->SetStatusText("kept");
  frame->SetLinkState(LINK_DOWN);
  EXPECT_EQ(view->GetCurrentTab(), 7);
  EXPECT_EQ(frame->StatusPanes().Message(), "kept");
  EXPECT_EQ(frame->StatusPanes().LinkText(), "");
}

// A page's message for the user stands through the clears that follow in the same action (here
// a change of tab) and the radio side's messages, until the user presses a key or a mouse
// button; while a page holds the user on a refused value, the radio side's messages wait.
TEST_F(MainFrameTest, APagesMessageStandsUntilTheUserActs) {
  const std::string defaulted = "Param 3110: Value out of Range (Range:0 to 1)";
  const std::string refused = "Param 3300[1][1]: Value out of Range";
  const std::string noPort = "No free comm ports";
  SessionHost& radioSide = frame->RadioSession().Host();
  frame->SetStatusText(defaulted);
  frame->GetFormView()->SelectTab(5, false, true);
  radioSide.SetStatusText(noPort);
  EXPECT_EQ(frame->StatusPanes().Message(), defaulted);
  UserClicks();
  // The click only ends the message's protection; this empty text then removes it, and the radio
  // side's message that was held back appears.
  frame->SetStatusText("");
  EXPECT_EQ(frame->StatusPanes().Message(), noPort);

  frame->SetStatusText(refused);
  frame->SetParameterError(true);
  // A key press would normally release the message, but the error flag still holds it. The radio
  // side's text shows only after the flag is dropped and the page's text is cleared.
  QTest::keyClick(frame.get(), Qt::Key_Shift);
  radioSide.SetStatusText(noPort);
  EXPECT_EQ(frame->StatusPanes().Message(), refused);
  frame->SetParameterError(false);
  frame->SetStatusText("");
  EXPECT_EQ(frame->StatusPanes().Message(), noPort);
}

TEST_F(MainFrameTest, SwitchMenuShowsTheValidationAndAlignmentSets) {
  frame->SwitchMenu(menuset::Validation);
  EXPECT_EQ(MenuTitles(), QStringList({"&File", "&Validate", "&Help"}));
  EXPECT_EQ(ToolBarIds(), QList<int>({32810, 0, 32904, 32813, 32906, 32815, 0, 32896, 0, 57670}));
  EXPECT_FALSE(Enabled(cmd::ValidateIgnoreAll));

  frame->SwitchMenu(menuset::Alignment);
  EXPECT_EQ(MenuTitles(), QStringList({"&Edit", "&View", "&Radio", "&Tools", "&Help"}));
  EXPECT_TRUE(Enabled(cmd::OpenAlignSession));
  EXPECT_FALSE(Enabled(cmd::AlignTx));
  LogOn(2);
  // LogOn has just put the normal set back, so the alignment set is chosen again before its flag
  // is raised.
  frame->SwitchMenu(menuset::Alignment);
  frame->SetAlignmentFlag(cmd::AlignTx, true);
  EXPECT_TRUE(Enabled(cmd::AlignTx));

  // The frame throws a plain C string, not a std::exception, so the handler catches const char*
  // and can compare the text. ADD_FAILURE is reached only when nothing was thrown.
  try {
    frame->SwitchMenu(300);
    ADD_FAILURE() << "no throw";
  } catch (const char* text) {
    EXPECT_STREQ(text, "Could not change menu bar.");
  }
}

// SetUp has already shown the window, so the first NoteCommsInitialised completes the pair of
// conditions. The second call and the hide and show repeat each condition, and must not post the
// action again.
TEST_F(MainFrameTest, CommandLineActionIsPostedOnceAfterShowAndComms) {
  int runs = 0;
  frame->SetMessageHandler(CMainFrame::ExecuteCmdLine, [&] { ++runs; });
  frame->NoteCommsInitialised();
  frame->NoteCommsInitialised();
  frame->hide();
  frame->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

TEST_F(MainFrameTest, DisabledTerminalWarns) {
  MessageRecorder messages;
  TestApp().GetLogon().accessLevel = 1;
  // The length is given because a string built from "\0\0" alone would be empty. The first call
  // has set bytes but a result of -1, the second a result of 0 but clear bytes; neither may warn,
  // so the single message recorded comes from the third.
  EXPECT_FALSE(frame->RadioSession().Host().CheckTerminalDisabled(-1, std::string("\x01\x01", 2)));
  EXPECT_FALSE(frame->RadioSession().Host().CheckTerminalDisabled(0, std::string("\0\0", 2)));
  EXPECT_TRUE(frame->RadioSession().Host().CheckTerminalDisabled(0, std::string("\x01\x01", 2)));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Warning);
  EXPECT_NE(messages.shown[0].text.find("Disabled on TEI and ITSI"), std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("Service Centre"), std::string::npos);
}

}  // namespace
