/*
 * Drives the log-off, root replacement, create, delete and change-password commands against a real
 * password file in a temporary folder, with a scripted host in place of the dialogs. Tests queue
 * answers in the host, run a command, and compare the host's events, the users in the file and the
 * root flag with what is expected. Commands, host and tests share one password file and one logon
 * record, so whoever a test logs on is the user the commands act for. Answers have to be queued
 * before the command runs. A last test, without the fixture, checks which commands are enabled at
 * which level.
 */
#include "FakeUserHost.h"
#include "app/core/PasswordFile.h"
#include "app/core/PwdFileTestSupport.h"
#include "app/core/UserCommands.h"
#include "tests/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pwdtest;

namespace {

using Events = std::vector<std::string>;

const std::string kRootLogOffWarning =
    "Warning:Password file error. Unable to check for and/or remove \"root\" user. Log-off will "
    "regardless.";

class UserCommandsTest : public testing::Test {
 protected:
  // A Service installation whose only Service user is "root"; "dealer" is logged on.
  void SetUp() override {
    // Root gets level 2 and the root flag is set. A failed assertion here keeps the test body from
    // running without a file.
    ASSERT_TRUE(file.Create("rootpw", 2, [](std::string_view) { return true; }));
    file.AddUser(file.NewUserRecord("dealer", "dpw", 1));
    file.AddUser(file.NewUserRecord("qa", "qapw", 0));
    LogOnAs("dealer", 1);
  }

  // Writes the logon record directly, with no password check and no event, so a test can also pose
  // as a user the file does not hold.
  void LogOnAs(const std::string& name, int level) {
    user.name = name;
    user.accessLevel = level;
  }

  bool Exists(const std::string& name) {
    PwdUserRecord record;
    return file.FindUser(name, record, true);
  }

  // Members are built in this order and destroyed in reverse: the folder has to exist before the
  // file in it, and the file and logon record before the host and commands that are built from
  // them.
  TestFolder dir{"qv-pwd"};
  CPasswordFile file{dir.Path(), kKey, kFastIterations};
  CLogonInfo user;
  FakeUserHost host{file, user};
  UserCommands commands{file, user, host};
};

TEST_F(UserCommandsTest, LogOffInsistsOnARootReplacementOfRootsLevel) {
  LogOnAs("root", 2);
  // The first answer cancels the dialog, which only brings it back; "dealer" is a name already
  // taken; the first "svc" fails on the confirmation "typo" and the second passes with "spw". That
  // makes four dialogs but two confirmations, because the first two answers never get as far as
  // the password box.
  host.createUserAnswers = {std::nullopt, NewUserEntry{"dealer", "x", 0},
                            NewUserEntry{"svc", "spw", 0}, NewUserEntry{"svc", "spw", 0}};
  host.confirmAnswers = {std::string("typo"), std::string("spw")};
  host.logOns = {{"svc", "spw"}};

  commands.LogOff();

  EXPECT_EQ(
      host.events,
      (Events{"PrepareLogOff", "CreateUser(fixed)2",
              "Info:A replacement for the \"root\" user must be created.", "CreateUser(fixed)2",
              "Info:A user with this name already exists. Please use another username.",
              "CreateUser(fixed)2", "Confirm  Password",
              "Info:The password was retyped incorrectly.", "CreateUser(fixed)2",
              "Confirm  Password", "NoTab", "LogOn", "Reload"}));
  EXPECT_FALSE(Exists("root"));
  EXPECT_EQ(file.GetRootFlag(), 0);
  EXPECT_EQ(file.CountUsers(2), 1);  // svc took root's level, not the dialog's
  EXPECT_EQ(user.name, "svc");
}

TEST_F(UserCommandsTest, RootIsRemovedWithoutDialogWhenItsLevelHasAnotherUser) {
  // With svc there are two users at level 2, so one remains when root goes and no dialog is
  // needed. That the dealer logged on has only level 1 does not matter here.
  file.AddUser(file.NewUserRecord("svc", "spw", 2));
  commands.ReplaceRootUser(false);
  EXPECT_TRUE(host.events.empty());
  EXPECT_FALSE(Exists("root"));
  EXPECT_EQ(file.GetRootFlag(), 0);
}

TEST_F(UserCommandsTest, ClosingWithNobodyLoggedOnKeepsRoot) {
  // An empty name in the logon record means that nobody is logged on.
  LogOnAs("", 0);
  commands.ReplaceRootUserAtClose();
  EXPECT_EQ(host.events,
            (Events{"Warning:Could not create a top level user to replace the \"root\" user, as a "
                    "top level user is not logged on. The Programmer will shut down."}));
  EXPECT_TRUE(Exists("root"));
  EXPECT_EQ(file.GetRootFlag(), 1);
}

// A password file left by an interrupted session keeps "root" and its flag. Whoever logs on
// next, Log Off and closing finish without a question the user cannot leave, and only a user of
// root's level or above creates its replacement, at root's level.
TEST_F(UserCommandsTest, EveryLevelLogsOffAndClosesWithoutCreatingAUserAboveItself) {
  const std::string kNotTopLevel =
      "Warning:Could not create a top level user to replace the \"root\" user, as a top level "
      "user is not logged on. The Programmer will shut down.";
  enum Exit { kLogOff, kClose };
  // The loops give 2 x 5 x 2 x 2 = 40 combinations; the four that would log off with nobody logged
  // on are skipped, which leaves 36.
  for (const int rootLevel : {kInstallFieldDealer, kInstallService})
    for (const int level : {-1, 0, 1, 2, 3})  // -1: nobody logged on
      for (const bool rootFlag : {true, false})
        for (const Exit exit : {kLogOff, kClose}) {
          if (exit == kLogOff && level < 0) continue;
          SCOPED_TRACE("root " + std::to_string(rootLevel) + " user " + std::to_string(level) +
                       (rootFlag ? " flag" : "") + (exit == kLogOff ? " log off" : " close"));
          // Creating the file anew drops the users of the round before and sets the root flag
          // again; otherwise a leftover "heir" would spoil the checks below.
          ASSERT_TRUE(file.Create("rootpw", rootLevel, [](std::string_view) { return true; }));
          if (!rootFlag) file.SetRootFlag(0);
          LogOnAs("", 0);
          if (level >= 0) {
            file.AddUser(file.NewUserRecord("u", "upw", level));
            LogOnAs("u", level);
          }
          // Counts afresh at each call. A user at level 1 gets the sum of levels 2 and 3; the
          // maximum makes -1 count from level 1, as level 0 does.
          const auto usersAboveTheUser = [&] {
            int users = 0;
            for (int above = std::max(level, 0) + 1; above <= 3; ++above)
              users += file.CountUsers(above);
            return users;
          };
          // Taken before the command, so that a user created above the one logged on would push
          // the second count past this one.
          const int usersAbove = usersAboveTheUser();
          // Closing is checked against the whole event list, so the events of the round before
          // have to go first.
          host.events.clear();
          // Only a user above root's level, the one other user of it, is asked; one answer
          // is enough.
          const bool asked = rootFlag && level > rootLevel;
          if (asked) {
            host.createUserAnswers = {NewUserEntry{"heir", "hpw", 0}};
            host.confirmAnswers = {std::string("hpw")};
          }
          host.logOns = {{"u", "upw"}};

          EXPECT_NO_THROW(exit == kLogOff ? commands.LogOff() : commands.ReplaceRootUserAtClose());

          // With root at level 2 and its flag set, a user at level 1 leaves both in place, a user
          // at level 2 is himself the remaining user of that level, and a user at level 3 has to
          // create "heir". Without the flag root stays, whatever the level.
          const bool replaced = rootFlag && level >= rootLevel;
          EXPECT_EQ(Exists("root"), !replaced);
          EXPECT_EQ(file.GetRootFlag(), rootFlag && !replaced ? 1 : 0);
          EXPECT_EQ(Exists("heir"), asked);
          if (asked) {
            EXPECT_EQ(file.CountUsers(rootLevel), 1);  // heir took root's level
          }
          EXPECT_LE(usersAboveTheUser(), usersAbove);
          // Log-off is judged by its last event alone. Closing without a dialog is judged by the
          // full list, which is empty unless root had to stay with its flag set.
          if (exit == kLogOff) {
            EXPECT_EQ(host.events.back(), "Reload");
            EXPECT_EQ(user.name, "u");
          } else if (!asked) {
            EXPECT_EQ(host.events, rootFlag && !replaced ? Events{kNotTopLevel} : Events{});
          }
        }
}

// The dialogs offer no level above the user's own; an entry that has one anyway is refused
// before anything is written.
TEST_F(UserCommandsTest, CreateUserRefusesALevelAboveTheCurrentUsers) {
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    LogOnAs("u", level);
    // Each level tries the one just above it, so a user at level 2 asks for 3. The confirmation is
    // answered correctly, which leaves the level as the only reason for a refusal.
    host.createUserAnswers = {NewUserEntry{"high", "pw", level + 1}};
    host.confirmAnswers = {std::string("pw")};
    EXPECT_THROW(commands.CreateUser(), std::string);
    EXPECT_FALSE(Exists("high"));
  }
  // The user's own level is the limit and is still allowed.
  LogOnAs("svc", 2);
  host.createUserAnswers = {NewUserEntry{"same", "pw", 2}};
  host.confirmAnswers = {std::string("pw")};
  commands.CreateUser();
  EXPECT_TRUE(Exists("same"));
}

TEST_F(UserCommandsTest, ClosingAnEngineeringInstallationLeavesRoot) {
  // The dealer at level 1 is still logged on. Below a root of level 2 he would get the warning
  // about a top level user; for a root of level 3 closing says nothing at all.
  ASSERT_TRUE(file.Create("rootpw", 3, [](std::string_view) { return true; }));
  commands.ReplaceRootUserAtClose();
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(Exists("root"));
}

TEST_F(UserCommandsTest, DeletingRootByHandClearsTheRootFlagSoLogOffStaysQuiet) {
  // Root is made at the dealer's own level, so that it appears among the names he may delete. At
  // the fixture's level 2 it would not be offered.
  ASSERT_TRUE(file.Create("rootpw", 1, [](std::string_view) { return true; }));  // Field/Dealer
  file.AddUser(file.NewUserRecord("dealer", "dpw", 1));
  file.AddUser(file.NewUserRecord("qa", "qapw", 0));
  host.deleteAnswers = {std::string("root")};
  commands.DeleteUser();
  EXPECT_EQ(host.offeredNames, (std::vector<std::string>{"qa", "root"}));
  EXPECT_EQ(file.GetRootFlag(), 0);

  // With the flag already cleared, neither a dialog nor a warning may come between the preparation
  // and the log-on.
  host.events.clear();
  host.logOns = {{"dealer", "dpw"}};
  commands.LogOff();
  EXPECT_EQ(host.events, (Events{"PrepareLogOff", "NoTab", "LogOn", "Reload"}));
}

// A page that may not be left, or a customisation the user keeps (Cancel, a failed save), ends
// Log Off before anything changes: the user stays, and so do "root" and its flag.
TEST_F(UserCommandsTest, LogOffStopsWhereItsPreparationIsRefused) {
  // Root is logged on because going on would then show at once: the next event would be the dialog
  // for its replacement.
  LogOnAs("root", 2);
  host.mayLogOff = false;
  commands.LogOff();
  EXPECT_EQ(host.events, (Events{"PrepareLogOff"}));
  EXPECT_EQ(user.name, "root");
  EXPECT_EQ(file.GetRootFlag(), 1);
}

TEST_F(UserCommandsTest, RootFlagLeftWithoutRootIsClearedAtLogOff) {
  // The user is deleted in the file itself, not through the command, so the flag is still set when
  // log-off starts. No replacement is asked for, although nobody is left at level 2.
  file.DeleteUser("root");  // as an older program left it
  host.logOns = {{"dealer", "dpw"}};
  commands.LogOff();
  EXPECT_EQ(host.events, (Events{"PrepareLogOff", "NoTab", "LogOn", "Reload"}));
  EXPECT_EQ(file.GetRootFlag(), 0);
}

TEST_F(UserCommandsTest, LogOffRootCheckFailureWarnsAndGoesOn) {
  LogOnAs("root", 2);
  // The bytes are changed on disk behind the open password file object, so the expected warning
  // also shows that log-off reads the record from the file again.
  Bytes bytes = ReadAll(dir.File("user.dat"));
  bytes[16 + 30] ^= 1;  // root's record no longer checks out
  WriteAll(dir.File("user.dat"), bytes);
  commands.LogOff();  // no log-on scripted: Exit
  EXPECT_EQ(host.events,
            (Events{"PrepareLogOff", kRootLogOffWarning, "NoTab", "LogOn", "ShutDown"}));
  // Giving up the log-on does not bring the former user back.
  EXPECT_TRUE(user.name.empty());
}

TEST_F(UserCommandsTest, DeleteUserOffersNoneAboveTheCurrentLevelNorTheUserHimself) {
  // Of the four users, root is above level 1 and dealer is the user himself. The new one has the
  // same level as the dealer and is offered. The empty answer cancels, so only the list is tested.
  file.AddUser(file.NewUserRecord("b-dealer", "x", 1));
  host.deleteAnswers = {std::nullopt};
  commands.DeleteUser();
  EXPECT_EQ(host.offeredNames, (std::vector<std::string>{"b-dealer", "qa"}));
}

TEST_F(UserCommandsTest, CreateUserConfirmsAndStartsSaveAsUserForQuickAccess) {
  // The first name is taken. The second round fails because "pW" and "pw" differ in case, and the
  // third succeeds. The digit in the "CreateUser1" event is the level of the user logged on.
  host.createUserAnswers = {NewUserEntry{"qa", "x", 0}, NewUserEntry{"qa2", "pw", 0},
                            NewUserEntry{"qa2", "pw", 0}};
  host.confirmAnswers = {std::string("pW"), std::string("pw")};
  commands.CreateUser();
  EXPECT_EQ(
      host.events,
      (Events{"CreateUser1",
              "Info:A user with this name already exists. Please use another username.",
              "CreateUser1", "Confirm  Password", "Info:The password was retyped incorrectly.",
              "CreateUser1", "Confirm  Password", "SaveAsUser"}));
  EXPECT_TRUE(file.VerifyPassword("qa2", "pw"));
}

TEST_F(UserCommandsTest, CreateUserCancelOfConfirmationAddsNobody) {
  host.createUserAnswers = {NewUserEntry{"d2", "pw", 1}};
  // Cancelling the confirmation ends the command, whereas a wrong confirmation returns to the
  // dialog.
  host.confirmAnswers = {std::nullopt};
  commands.CreateUser();
  EXPECT_FALSE(Exists("d2"));
}

TEST_F(UserCommandsTest, CreateNullUserNeedsNoConfirmation) {
  LogOnAs("svc", 2);
  // An empty password is accepted for this name, and neither a confirmation nor the "SaveAsUser"
  // step follows.
  host.createUserAnswers = {NewUserEntry{"null", "", 2}};
  commands.CreateUser();
  EXPECT_EQ(host.events, (Events{"CreateUser2"}));
  EXPECT_TRUE(file.VerifyPassword("null", ""));
}

TEST_F(UserCommandsTest, ChangePasswordChecksExistingAndConfirmation) {
  // Four entries need only three confirmations, as a wrong existing password is refused before the
  // new one is retyped. The empty new password is confirmed first and refused only afterwards.
  host.changeAnswers = {PasswordChangeEntry{"wrong", "new1"}, PasswordChangeEntry{"dpw", "new1"},
                        PasswordChangeEntry{"dpw", ""}, PasswordChangeEntry{"dpw", "new1"}};
  host.confirmAnswers = {std::string("new2"), std::string(""), std::string("new1")};
  commands.ChangePassword();
  EXPECT_EQ(host.events,
            (Events{"ChangePassword", "Info:Existing Password is incorrect.", "ChangePassword",
                    "Confirm New Password", "Info:The Password was retyped incorrectly.",
                    "ChangePassword", "Confirm New Password", "Info:Invalid password(s).",
                    "ChangePassword", "Confirm New Password"}));
  EXPECT_TRUE(file.VerifyPassword("dealer", "new1"));
  EXPECT_FALSE(file.VerifyPassword("dealer", "dpw"));
}

TEST_F(UserCommandsTest, ChangePasswordOfNullAndFileErrors) {
  // This user is turned away before the dialog opens, so no answer is queued.
  LogOnAs("null", 2);
  commands.ChangePassword();
  EXPECT_EQ(host.events, (Events{"Info:The \"null\" user does not have a password."}));

  LogOnAs("gone", 1);
  host.events.clear();
  // One answer is enough: a record missing from the file ends the command with a warning, while a
  // wrong password would open the dialog again.
  host.changeAnswers = {PasswordChangeEntry{"a", "b"}};
  commands.ChangePassword();
  EXPECT_EQ(host.events, (Events{"ChangePassword", "Warning:Record not found for given user."}));
}

// The position in the array is the access level, 0 to 3.
struct EnabledCase {
  int command;
  bool byLevel[4];
};

TEST(UserCommandEnabledTest, FollowsLevelsAndRadioOperations) {
  // Level 0 may only log off and change its password, and level 3 has none of these commands.
  // Creating a password file is disabled at every level.
  const EnabledCase cases[] = {
      {kCmdLogOff, {true, true, true, false}},
      {kCmdChangePassword, {true, true, true, false}},
      {kCmdCreateUser, {false, true, true, false}},
      {kCmdDeleteUser, {false, true, true, false}},
      {kCmdSaveAsUser, {false, true, true, false}},
      {kCmdCreatePasswordFile, {false, false, false, false}},
  };
  for (const EnabledCase& c : cases)
    for (int level = 0; level < 4; ++level) {
      EXPECT_EQ(UserCommandEnabled(c.command, level, false), c.byLevel[level])
          << c.command << " " << level;
      // A radio operation disables each command, whatever the table says for the level.
      EXPECT_FALSE(UserCommandEnabled(c.command, level, true));
    }
}

}  // namespace
