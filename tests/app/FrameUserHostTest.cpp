/*
 * Runs the real main frame against a password file in a temporary folder and follows users through
 * log-on, log-off, closing and the commands that create, delete and change them. A test usually
 * installs the password file, queues what to do in each expected dialog, and then calls StartUp()
 * or triggers a command, during which the queued steps are played in order. The results are read
 * from the logged-on user, the password file, the recorded messages and the calls made on the
 * document. The application object is shared between tests, so its logged-on user is cleared
 * before and after each one.
 */
#include "app/FrameUserHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <filesystem>

#include "AppFixture.h"
#include "DialogScript.h"
#include "LogOnScript.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/LogOnDialog.h"
#include "app/MainFrame.h"
#include "app/core/CommandIds.h"
#include "app/core/PasswordFile.h"

namespace {

// Keeps each call as a line of text in one list, so that a test can compare the order of the calls
// as well as their arguments.
class RecordingDocument : public UserDocumentActions {
 public:
  bool MayReplaceForLogOff() override {
    calls.push_back("may replace");
    // Log Off is never held back by the document here.
    return true;
  }
  void ResetForUser(const std::string& file, bool afterLogOff) override {
    // An empty file name leaves its spaces behind: "reset " alone, or "reset  after log off" with
    // two spaces, as the expected lists below spell it.
    calls.push_back("reset " + file + (afterLogOff ? " after log off" : ""));
  }
  void SetStoreAccessLevel(int level) override {
    calls.push_back("level " + std::to_string(level));
  }
  void OpenCommandLineFile(const std::string& path) override { calls.push_back("open " + path); }
  void StartSaveAsUser() override { calls.push_back("save as user"); }
  std::vector<std::string> calls;
};

class FrameUserHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp().GetLogon().Clear();
    frame = std::make_unique<CMainFrame>(TestApp());
    // Replaces the frame's password file before any log-on can read it, so that the tests touch
    // only the temporary folder.
    frame->Users().UsePasswordFile(std::make_unique<CPasswordFile>(
        dir.path().toStdString(), CPasswordFile::kDefaultScrambleKey, 16));
    frame->Users().SetDocumentActions(&document);
    frame->show();
    // Showing the window is not enough to start the log-on; that waits for StartUp(), which gives
    // a test time to install users and queue its dialogs.
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    // The frame goes first, while the document and the folder it was given still exist.
    frame.reset();
    TestApp().GetLogon().Clear();
  }

  CPasswordFile& File() { return frame->Users().PasswordFile(); }
  // A new installation whose root user has `rootLevel` and the password "rootpw".
  void Install(int rootLevel, bool askFlag = true) {
    ASSERT_TRUE(File().Create("rootpw", rootLevel, [](std::string_view) { return true; }));
    // A new file has the ask flag set, so it has to be cleared for a start without the log-on
    // dialog.
    if (!askFlag) File().SetAskFlag(0);
  }
  void AddUser(const std::string& name, const std::string& password, int level) {
    File().AddUser(File().NewUserRecord(name, password, level));
  }
  // Sets the user without a dialog, a password check or a call on the document. The name need not
  // be in the password file.
  void LogOnDirectly(const std::string& name, int level) {
    TestApp().GetLogon().name = name;
    TestApp().GetLogon().accessLevel = level;
    // The user commands are enabled by level, and triggering a disabled action does nothing, so
    // their state must follow the new level at once.
    frame->updateActions();
  }
  // The posted "TrelmaExecuteCmdLine" once the window is shown and the link is up.
  void StartUp() {
    frame->NoteCommsInitialised();
    QCoreApplication::processEvents();
  }
  bool HasUser(const std::string& name) {
    PwdUserRecord record;
    return File().FindUser(name, record, true);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    // Keeps only the texts; a test that cares about the kind of a message reads messages.shown
    // itself.
    for (const ShownMessage& message : messages.shown) texts.push_back(message.text);
    return texts;
  }
  const CLogonInfo& User() { return TestApp().GetLogon(); }

  static void CreateUser(DialogScript& script, std::string name, std::string password,
                         int level = -1) {
    // Captures by value, because the step runs after this function has returned and its arguments
    // are gone.
    script.Then<CCreateUserDialog>([=](CCreateUserDialog& dialog) {
      dialog.UserNameEdit()->setText(QString::fromStdString(name));
      dialog.PasswordEdit()->setText(QString::fromStdString(password));
      // With the default of -1 no button is clicked and the dialog's own choice of level stands,
      // as it must where the buttons are disabled.
      if (level >= 0) dialog.LevelButton(level)->click();
      dialog.accept();
    });
  }
  static void Confirm(DialogScript& script, std::string password) {
    script.Then<CConfirmPasswordDialog>([=](CConfirmPasswordDialog& dialog) {
      dialog.PasswordEdit()->setText(QString::fromStdString(password));
      dialog.accept();
    });
  }

  QTemporaryDir dir;
  MessageRecorder messages;
  RecordingDocument document;
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameUserHostTest, EngineeringInstallationWithoutAskFlagStartsAtLevelThreeWithoutLogOn) {
  Install(3, false);
  DialogScript script;  // no dialog may appear
  StartUp();
  EXPECT_EQ(User().accessLevel, 3);
  EXPECT_TRUE(User().name.empty());
  EXPECT_TRUE(messages.shown.empty());
  // No reset comes before the level here, unlike after a log-on through the dialog.
  EXPECT_EQ(document.calls, std::vector<std::string>{"level 3"});
  EXPECT_EQ(frame->GetMenuSet(), menuset::Normal);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(FrameUserHostTest, EngineeringLogOnClearsTheAskFlag) {
  Install(3);
  DialogScript script;
  LogOnWhenAsked(script, "root", "rootpw");
  StartUp();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(User().name, "root");
  EXPECT_EQ(User().accessLevel, 3);
  // The installation began with the flag at 1. Once it is 0, a level 3 installation starts without
  // asking, as in the test above.
  EXPECT_EQ(File().GetAskFlag(), 0);
  // The level 3 user gets a reset with an empty file name, where a level 0 user gets a file of
  // their own.
  EXPECT_EQ(document.calls, (std::vector<std::string>{"reset ", "level 3"}));
}

TEST_F(FrameUserHostTest, EngineeringInstallationRefusesLowerUsers) {
  Install(3);
  // One level below the 3 that this installation was created with, which is enough to be refused
  // even with the right password.
  AddUser("svc", "svcpw", 2);
  DialogScript script;
  LogOnWhenAsked(script, "svc", "svcpw");
  StartUp();
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "A user with access level below that of \"Engineer\" cannot be logged "
                         "on to an Engineering Programmer. The Programmer will be shut down."});
  EXPECT_FALSE(frame->isVisible());
  // A refused log-on leaves the flag set, so the next start asks again.
  EXPECT_EQ(File().GetAskFlag(), 1);
}

TEST_F(FrameUserHostTest, WrongPasswordThenTheRightOneLogsOn) {
  Install(1);
  DialogScript script;
  // The wrong password brings one message and then the dialog again, so the second step answers a
  // second log-on dialog.
  LogOnWhenAsked(script, "root", "wrong");
  LogOnWhenAsked(script, "root", "rootpw");
  StartUp();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Invalid log on."});
  EXPECT_EQ(User().name, "root");
  EXPECT_EQ(User().accessLevel, 1);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(FrameUserHostTest, QuickAccessLogOnOpensTheUsersOwnCustomisation) {
  Install(2);
  AddUser("qa", "qapw", 0);
  DialogScript script;
  LogOnWhenAsked(script, "qa", "qapw");
  StartUp();
  // The file is named after the user in the current directory, so "qa" gives the full path ending
  // in "/qa.cst".
  const std::string expected = QDir::current().filePath("qa.cst").toStdString();
  EXPECT_EQ(document.calls, (std::vector<std::string>{"reset " + expected, "level 0"}));
}

TEST_F(FrameUserHostTest, ExitAtLogOnShutsDown) {
  Install(2);
  DialogScript script;
  script.Then<CLogOnDialog>([](CLogOnDialog& dialog) { dialog.reject(); });
  StartUp();
  // A hidden window is how these tests recognise that the program has shut down.
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(User().name.empty());
  EXPECT_TRUE(document.calls.empty());
}

TEST_F(FrameUserHostTest, MissingPasswordFileShutsDownWithItsMessage) {
  // Install() is left out, so the folder holds no password file, and the empty script expects no
  // dialog before the message.
  DialogScript script;
  StartUp();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, CMessage::Kind::Critical);
  EXPECT_EQ(messages.shown[0].text,
            "Could not open password file. The Programmer will be shut down. Please reinstall the "
            "Programmer.");
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameUserHostTest, AnInterruptedChangeIsRestoredAtStartUp) {
  Install(3, false);
  // The state after a change that stopped halfway: the master file is gone and only the backup is
  // left. Start-up has to put it back before reading it, and the level of 3 without a dialog shows
  // that its contents were used.
  std::filesystem::rename(File().MasterPath(), File().BackupPath());
  DialogScript script;
  StartUp();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(User().accessLevel, 3);
  EXPECT_TRUE(std::filesystem::exists(File().MasterPath()));
}

TEST_F(FrameUserHostTest, LogOffReplacesRootBeforeTheNextLogOn) {
  Install(2);
  DialogScript script;
  LogOnWhenAsked(script, "root", "rootpw");
  StartUp();
  ASSERT_EQ(User().name, "root");

  // The order of the steps is the order of Log Off: root's replacement is created and confirmed
  // first, and only then does the log-on dialog appear. Rejecting the first dialog brings the
  // message and the same dialog again.
  script.Then<CCreateUserDialog>([](CCreateUserDialog& dialog) {
    for (int level = 0; level <= 2; ++level) EXPECT_FALSE(dialog.LevelButton(level)->isEnabled());
    EXPECT_FALSE(dialog.LevelButton(0)->isChecked());
    dialog.reject();  // a replacement is not optional
  });
  CreateUser(script, "svc1", "pw1");
  Confirm(script, "pw1");
  LogOnWhenAsked(script, "svc1", "pw1");
  // Drops the calls of the first log-on, so that the list below holds those of Log Off alone.
  document.calls.clear();
  frame->Commands().Action(cmd::LogOff)->trigger();

  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"A replacement for the \"root\" user must be created."});
  EXPECT_FALSE(HasUser("root"));
  EXPECT_EQ(File().GetRootFlag(), 0);
  EXPECT_EQ(User().name, "svc1");
  EXPECT_EQ(User().accessLevel, 2);  // root's level, whatever the dialog's buttons said
  // The document is asked before anything else, and a single reset covers both the log-off and the
  // log-on that follows it.
  EXPECT_EQ(document.calls,
            (std::vector<std::string>{"may replace", "reset  after log off", "level 2"}));
}

// A session of "root" that ended without a Log Off leaves the root flag set. The Dealer who
// logs on next is not asked to create a Service user: "root" stays, and Log Off and closing
// work as for any user.
TEST_F(FrameUserHostTest, ADealerAfterAnInterruptedRootSessionLogsOffAndClosesAsUsual) {
  // Creating the file sets the root flag, which stands in here for a root session that never
  // logged off.
  Install(2);
  AddUser("dealer", "dpw", 1);
  DialogScript script;
  LogOnWhenAsked(script, "dealer", "dpw");
  StartUp();
  ASSERT_EQ(User().name, "dealer");

  LogOnWhenAsked(script, "dealer", "dpw");  // the only dialog of Log Off
  frame->Commands().Action(cmd::LogOff)->trigger();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(User().name, "dealer");
  EXPECT_TRUE(Texts().empty());

  // Closing with the flag set tries to replace root, but the dealer's level 1 is below root's 2.
  // The window still closes, after a message.
  frame->close();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Could not create a top level user to replace the \"root\" user, as a "
                         "top level user is not logged on. The Programmer will shut down."});
  EXPECT_TRUE(HasUser("root"));
  EXPECT_EQ(File().GetRootFlag(), 1);
  // Root itself is the one user counted at level 2, so no replacement was made.
  EXPECT_EQ(File().CountUsers(2), 1);
}

TEST_F(FrameUserHostTest, CreateUserOffersLevelsUpToTheUsersOwnAndConfirmsThePassword) {
  Install(1);
  // At level 1 the dialog shows the buttons for 0 and 1 and hides those for 2 and 3.
  LogOnDirectly("root", 1);
  DialogScript script;
  script.Then<CCreateUserDialog>([](CCreateUserDialog& dialog) {
    EXPECT_TRUE(dialog.LevelButton(0)->isChecked());
    EXPECT_FALSE(dialog.LevelButton(1)->isHidden());
    EXPECT_TRUE(dialog.LevelButton(2)->isHidden());
    EXPECT_TRUE(dialog.LevelButton(3)->isHidden());
    dialog.UserNameEdit()->setText("dealer2");
    dialog.accept();  // no password: stays open
    EXPECT_FALSE(dialog.isHidden());
    dialog.PasswordEdit()->setText("pw2");
    dialog.LevelButton(1)->click();
    dialog.accept();
  });
  // A wrong retype does not ask for the retype again but goes back to the create dialog, so both
  // dialogs are queued once more.
  Confirm(script, "typo");
  CreateUser(script, "dealer2", "pw2", 1);
  Confirm(script, "pw2");
  frame->Commands().Action(cmd::CreateUser)->trigger();

  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A password was not entered.",
                                               "The password was retyped incorrectly."}));
  PwdUserRecord record;
  ASSERT_TRUE(File().FindUser("dealer2", record, true));
  EXPECT_EQ(record.accessLevel, 1);
  EXPECT_TRUE(File().VerifyPassword("dealer2", "pw2"));
  // A new level 1 user leaves the document alone; the next test shows what a level 0 user starts.
  EXPECT_TRUE(document.calls.empty());
}

TEST_F(FrameUserHostTest, ANewQuickAccessUserStartsSaveAsUser) {
  Install(2);
  LogOnDirectly("root", 2);
  DialogScript script;
  // The taken name is refused before any retype, so the next step is the create dialog again and
  // not a confirmation.
  CreateUser(script, "root", "pw");  // exists already
  // No level is passed, so the user gets the dialog's preselected one, and Save As User follows
  // from it.
  CreateUser(script, "qa1", "pw");
  Confirm(script, "pw");
  frame->Commands().Action(cmd::CreateUser)->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "A user with this name already exists. Please use another username."});
  EXPECT_TRUE(HasUser("qa1"));
  EXPECT_EQ(document.calls, std::vector<std::string>{"save as user"});
}

TEST_F(FrameUserHostTest, DeleteUserOffersOnlyOthersUpToTheUsersLevel) {
  Install(2);
  AddUser("svc", "pw", 2);
  AddUser("dealer", "pw", 1);
  AddUser("eng", "pw", 3);
  LogOnDirectly("svc", 2);
  DialogScript script;
  script.Then<CDeleteUserDialog>([](CDeleteUserDialog& dialog) {
    QStringList offered;
    for (int i = 0; i < dialog.UserList()->count(); ++i) offered << dialog.UserList()->itemText(i);
    // "svc" is missing as the logged-on user and "eng" because its level 3 is above 2. Root is
    // listed although it has the same level as the user.
    EXPECT_EQ(offered, QStringList({"dealer", "root"}));
    dialog.accept();  // nothing chosen
    // The refused accept leaves the dialog open, so the same step can go on to choose "dealer",
    // the first entry.
    dialog.UserList()->setCurrentIndex(0);
    dialog.accept();
  });
  frame->Commands().Action(cmd::DeleteUser)->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"A username was not selected."});
  EXPECT_FALSE(HasUser("dealer"));
  EXPECT_TRUE(HasUser("root"));
}

TEST_F(FrameUserHostTest, DeletingRootByHandClearsTheRootFlag) {
  Install(2);
  AddUser("svc", "pw", 2);
  LogOnDirectly("svc", 2);
  DialogScript script;
  script.Then<CDeleteUserDialog>([](CDeleteUserDialog& dialog) {
    dialog.UserList()->setCurrentIndex(dialog.UserList()->findText("root"));
    dialog.accept();
  });
  frame->Commands().Action(cmd::DeleteUser)->trigger();
  EXPECT_FALSE(HasUser("root"));
  // Deleting root by command clears the same flag as its replacement at Log Off does.
  EXPECT_EQ(File().GetRootFlag(), 0);
}

TEST_F(FrameUserHostTest, ChangePasswordChecksTheExistingOneAndTheRetypedOne) {
  Install(2);
  AddUser("svc", "old", 2);
  LogOnDirectly("svc", 2);
  // Builds a step that fills in one attempt. The inner function copies both passwords, since it
  // runs after this call has ended.
  auto change = [](std::string existing, std::string replacement) {
    return std::function<void(CChangePasswordDialog&)>([=](CChangePasswordDialog& dialog) {
      dialog.ExistingEdit()->setText(QString::fromStdString(existing));
      dialog.NewEdit()->setText(QString::fromStdString(replacement));
      dialog.accept();
    });
  };
  DialogScript script;
  // The wrong existing password is found before the retype is asked for, so no confirmation stands
  // between the two attempts.
  script.Then<CChangePasswordDialog>(change("bad", "new"));
  script.Then<CChangePasswordDialog>(change("old", "new"));
  script.Then<CConfirmPasswordDialog>([](CConfirmPasswordDialog& dialog) {
    // The retype uses the same dialog class as user creation, told apart here by its title.
    EXPECT_EQ(dialog.windowTitle(), "Confirm New Password");
    dialog.PasswordEdit()->setText("new");
    dialog.accept();
  });
  frame->Commands().Action(cmd::ChangePassword)->trigger();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Existing Password is incorrect."});
  EXPECT_TRUE(File().VerifyPassword("svc", "new"));
}

TEST_F(FrameUserHostTest, UserCommandsFollowTheLevelAndTheRunningOperation) {
  struct Row {
    int level;
    bool logOff, changePassword, createUser, deleteUser;
  };
  // Level 3 has none of the four commands, so the rights do not simply grow with the level.
  const Row rows[] = {
      {0, true, true, false, false},
      {1, true, true, true, true},
      {2, true, true, true, true},
      {3, false, false, false, false},
  };
  auto enabled = [&](int id) { return frame->Commands().Action(id)->isEnabled(); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    LogOnDirectly("user", row.level);
    EXPECT_EQ(enabled(cmd::LogOff), row.logOff);
    EXPECT_EQ(enabled(cmd::ChangePassword), row.changePassword);
    EXPECT_EQ(enabled(cmd::CreateUser), row.createUser);
    EXPECT_EQ(enabled(cmd::DeleteUser), row.deleteUser);
  }
  LogOnDirectly("user", 2);
  // Level 2 has just been seen to allow all four commands, so the open progress alone accounts for
  // their being disabled. Nothing calls updateActions() after it opens.
  frame->RadioSession().Progress().Open("Working", false);
  for (int id : {cmd::LogOff, cmd::ChangePassword, cmd::CreateUser, cmd::DeleteUser})
    EXPECT_FALSE(enabled(id));
  frame->RadioSession().Progress().Close();
}

TEST_F(FrameUserHostTest, ClosingBelowEngineeringReplacesRoot) {
  Install(1);
  DialogScript script;
  LogOnWhenAsked(script, "root", "rootpw");
  StartUp();
  // Queued only after the log-on is over, since closing is what asks for root's replacement, as
  // Log Off does at level 2.
  CreateUser(script, "dealer1", "pw");
  Confirm(script, "pw");
  frame->close();
  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(HasUser("dealer1"));
  EXPECT_FALSE(HasUser("root"));
}

TEST_F(FrameUserHostTest, SaveAsUserOffersUsersAndSavesTheirDefault) {
  Install(2);
  AddUser("svc", "pw", 2);
  AddUser("qa", "pw", 0);
  LogOnDirectly("svc", 2);
  std::vector<std::string> saved;
  DialogScript script;
  script.Then<CSaveAsUserDialog>([](CSaveAsUserDialog& dialog) {
    dialog.accept();  // nothing chosen
    dialog.UserList()->setCurrentIndex(dialog.UserList()->findText("qa"));
    dialog.accept();
  });
  // The callback gets the bare name "qa.cst", without the directory that the log-on of a level 0
  // user puts before it.
  frame->Users().ShowSaveAsUser([&](const std::string& fileName) { saved.push_back(fileName); });
  EXPECT_EQ(Texts(), std::vector<std::string>{"A username was not selected."});
  EXPECT_EQ(saved, std::vector<std::string>{"qa.cst"});
}

}  // namespace
