/*
 * Runs the start-up sequence against a real password file in a temporary folder and a fake host
 * that records what happens as a list of strings. A table pairs each kind of installation, ask
 * flag, command line and list of log-ons with the exact events and the access level left at the
 * end. The tests after it cover what one table row cannot: the effect of one start on the next, a
 * missing or damaged password file, and recovery from the backup. Events are compared as whole
 * lists, so their order and wording count.
 */
#include "FakeUserHost.h"
#include "app/core/PasswordFile.h"
#include "app/core/PwdFileTestSupport.h"
#include "app/core/StartupActions.h"
#include "tests/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pwdtest;

namespace {

const std::string kOptionNotAvailable =
    "This command line option is not available to the current user. The Programmer will open "
    "normally.";
// The prefix tells how the text reached the host: "Info:" for a box shown to the user, "Report:"
// for the outcome of a /D. A refused /D gives both, the report first; a refused /A or file gives
// the box alone.
const std::string kOptionRefused = "Info:" + kOptionNotAvailable;
// What a /D that the installation does not run reports.
const std::string kDownloadRefused = "Report:" + kOptionNotAvailable;
// Expected where an Engineering installation still asks for a password: /D does not run, no box
// follows the report, and the log-on goes ahead.
const std::string kDownloadUnderLogOn =
    "Report:This command line option needs an installation that asks for no password. The "
    "Programmer will open normally.";
const std::string kNotInBuild = std::string("Info:") + kFunctionNotAvailableText;
const std::string kBelowEngineer =
    "Info:A user with access level below that of \"Engineer\" cannot be logged on to an "
    "Engineering Programmer. "
    "The Programmer will be shut down.";
const std::string kInvalid = "Info:Invalid log on.";

const CommandLineRequest kPlain{};
// The first flag asks for alignment and the second for the automatic download; all the requests
// but kPlain also carry a file path.
const CommandLineRequest kAlign{true, false, "/w/a.cst"};
const CommandLineRequest kDownload{false, true, "/w/a.cst"};
const CommandLineRequest kBothFlags{true, true, "/w/a.cst"};
const CommandLineRequest kFile{false, false, "/w/a.cst"};

// One row of the decision table. Levels run from 0 for Quick Access through 1 for a dealer and 2
// for Service to 3 for Engineering.
struct StartupCase {
  const char* name;
  int installation;  // the root user's level; 0 makes a Field/Dealer installation
  int askFlag;
  CommandLineRequest request;
  std::vector<std::pair<std::string, std::string>> logOns;  // tried in turn, then Exit
  std::vector<std::string> events;
  // The level in the user record after the run, even when the program shuts down: a dealer turned
  // away from an Engineering installation leaves 1, while an automatic download without a log-on
  // leaves 0.
  int finalLevel;
  // These two default to true, so a row names them only to take a function out of the build.
  bool automaticDownloadAvailable = true;
  bool alignmentAvailable = true;
};

// The password file of every case: root (of the installation's level, password "rootpw"),
// "null" (Service, no password), "qa" (Quick Access), "dealer", "eng".
void MakeInstallation(CPasswordFile& file, int rootLevel, int askFlag) {
  // ASSERT_TRUE can stand only in a function that returns void, so this helper fills a file passed
  // in by the caller instead of returning one.
  ASSERT_TRUE(file.Create("rootpw", rootLevel, [](std::string_view) { return true; }));
  file.AddUser(file.NewUserRecord("null", "", 2));
  file.AddUser(file.NewUserRecord("qa", "qapw", 0));
  file.AddUser(file.NewUserRecord("dealer", "dpw", 1));
  file.AddUser(file.NewUserRecord("eng", "epw", 3));
  // Only a clear flag is set here; the rows with askFlag 1 rely on the flag as Create leaves it.
  if (askFlag == 0) file.SetAskFlag(0);
}

// One "LogOn" event stands for the whole dialog, however many tries it takes. In
// Service_NullWithPasswordInvalid, "null" with password "x" gives kInvalid, then root succeeds and
// "Apply" follows with no second "LogOn". When the list runs out, the user exits and "ShutDown"
// follows, as in EngAsk_Exit, whose list is empty.
const StartupCase kCases[] = {
    // Engineering installation that asks for no password: no log-on at all.
    {"EngNoAsk_D_Downloads", 3, 0, kDownload, {}, {"AutoDownload"}, 0},
    {"EngNoAsk_BothFlags_D_Wins", 3, 0, kBothFlags, {}, {"AutoDownload"}, 0},
    {"EngNoAsk_D_NotInBuild", 3, 0, kDownload, {}, {"AutoDownload", kNotInBuild}, 0, false},
    {"EngNoAsk_Plain", 3, 0, kPlain, {}, {"Apply"}, 3},
    {"EngNoAsk_A_OpensAlignment", 3, 0, kAlign, {}, {"Apply", "Alignment"}, 3},
    {"EngNoAsk_A_NotInBuild",
     3,
     0,
     kAlign,
     {},
     {"Apply", "Alignment", kNotInBuild},
     3,
     true,
     false},
    {"EngNoAsk_File", 3, 0, kFile, {}, {"Apply", "Open:/w/a.cst"}, 3},
    // Engineering installation with the ask flag: Engineering users only.
    {"EngAsk_D_RootLogsOnOpensNormally",
     3,
     1,
     kDownload,
     {{"root", "rootpw"}},
     {kDownloadUnderLogOn, "LogOn", "Apply"},
     3},
    {"EngAsk_DealerRefused",
     3,
     1,
     kPlain,
     {{"dealer", "dpw"}},
     {"LogOn", kBelowEngineer, "ShutDown"},
     1},
    {"EngAsk_NullRefused", 3, 1, kPlain, {{"null", ""}}, {"LogOn", kInvalid, "ShutDown"}, 0},
    {"EngAsk_Exit", 3, 1, kPlain, {}, {"LogOn", "ShutDown"}, 0},
    // Service installation: /D runs without a log-on only when the password file asks for no
    // password; otherwise it is refused before the log-on.
    {"ServiceNoAsk_D_Downloads", 2, 0, kDownload, {}, {"AutoDownload"}, 0},
    {"ServiceAsk_D_RefusedThenRootLogsOn",
     2,
     1,
     kDownload,
     {{"root", "rootpw"}},
     {kDownloadRefused, kOptionRefused, "LogOn", "Apply"},
     2},
    {"ServiceNoAsk_Plain_LogsOn", 2, 0, kPlain, {{"null", ""}}, {"LogOn", "Apply"}, 2},
    {"Service_NullLogsOnOpensFile",
     2,
     1,
     kFile,
     {{"null", ""}},
     {"LogOn", "Apply", "Open:/w/a.cst"},
     2},
    {"Service_NullWithPasswordInvalid",
     2,
     1,
     kPlain,
     {{"null", "x"}, {"root", "rootpw"}},
     {"LogOn", kInvalid, "Apply"},
     2},
    {"Service_A_DealerRefused",
     2,
     1,
     kAlign,
     {{"dealer", "dpw"}},
     {"LogOn", "Apply", kOptionRefused},
     1},
    {"Service_A_RootOpensAlignment",
     2,
     1,
     kAlign,
     {{"root", "rootpw"}},
     {"LogOn", "Apply", "Alignment"},
     2},
    {"Service_File_QuickAccessRefused",
     2,
     1,
     kFile,
     {{"qa", "qapw"}},
     {"LogOn", "Apply", kOptionRefused},
     0},
    // Field/Dealer installation: /D is refused, then a normal log-on.
    {"Field_D_RefusedThenRootLogsOn",
     1,
     1,
     kDownload,
     {{"root", "rootpw"}},
     {kDownloadRefused, kOptionRefused, "LogOn", "Apply"},
     1},
    {"Field_D_AskFlagClear_StillRefused",
     1,
     0,
     kDownload,
     {{"root", "rootpw"}},
     {kDownloadRefused, kOptionRefused, "LogOn", "Apply"},
     1},
    {"Field_NullInvalid", 1, 1, kPlain, {{"null", ""}}, {"LogOn", kInvalid, "ShutDown"}, 0},
    {"FieldQuickAccessRoot_D_Refused",
     0,
     1,
     kDownload,
     {{"root", "rootpw"}},
     {kDownloadRefused, kOptionRefused, "LogOn", "Apply"},
     0},
};

class StartupTableTest : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupTableTest, FollowsTheDecisionTable) {
  const StartupCase& c = GetParam();
  TestFolder dir{"qv-pwd"};
  CPasswordFile file(dir.Path(), kKey, kFastIterations);
  MakeInstallation(file, c.installation, c.askFlag);
  CLogonInfo user;
  // The host and RunStartupActions must be given the same file and user, since the level checked
  // below is the one the log-on leaves in that user.
  FakeUserHost host(file, user);
  host.automaticDownloadAvailable = c.automaticDownloadAvailable;
  host.alignmentAvailable = c.alignmentAvailable;
  host.logOns.assign(c.logOns.begin(), c.logOns.end());

  RunStartupActions(c.request, file, user, host);

  EXPECT_EQ(host.events, c.events);
  EXPECT_EQ(user.accessLevel, c.finalLevel);
}

// The row's name becomes part of the test name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StartupTableTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For tests that need more than one start or that tamper with the files. dir comes first because
// file is opened on its path.
class StartupTest : public testing::Test {
 protected:
  TestFolder dir{"qv-pwd"};
  CPasswordFile file{dir.Path(), kKey, kFastIterations};
  CLogonInfo user;
  FakeUserHost host{file, user};
};

// The log-on of "eng" clears the ask flag in the password file. The next start, with a new user
// and host on the same file, goes straight to "Apply" at level 3, and the user name stays empty
// because nobody logged on.
TEST_F(StartupTest, FirstEngineeringLogOnStopsTheQuestionForLaterStarts) {
  MakeInstallation(file, 3, 1);
  host.logOns = {{"eng", "epw"}};
  RunStartupActions(kPlain, file, user, host);
  EXPECT_EQ(file.GetAskFlag(), 0);
  EXPECT_EQ(user.name, "eng");

  CLogonInfo nextUser;
  FakeUserHost nextStart(file, nextUser);
  RunStartupActions(kPlain, file, nextUser, nextStart);
  EXPECT_EQ(nextStart.events, std::vector<std::string>{"Apply"});
  EXPECT_EQ(nextUser.accessLevel, 3);
  EXPECT_TRUE(nextUser.name.empty());
}

TEST_F(StartupTest, PasswordFileFailuresEndTheProgram) {
  // Nothing has created a password file yet, so this start must fail to open one; MakeInstallation
  // therefore comes after this check.
  RunStartupActions(kPlain, file, user, host);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{
                "Critical:Could not open password file. The Programmer will be shut down. Please "
                "reinstall the Programmer.",
                "ShutDown"}));

  MakeInstallation(file, 2, 1);
  Bytes bytes = ReadAll(dir.File("user.dat"));
  // Flips a single bit and leaves the stored CRC as it was, so the file is present but no longer
  // consistent. That must give the access error, not the one for a file that cannot be opened.
  bytes[3] ^= 0x40;
  WriteAll(dir.File("user.dat"), bytes);
  // A new host starts with an empty event list, apart from the events of the first failure.
  FakeUserHost second(file, user);
  RunStartupActions(kPlain, file, user, second);
  EXPECT_EQ(second.events,
            (std::vector<std::string>{
                "Critical:Error accessing the password file. The Programmer will be shut down.",
                "ShutDown"}));
}

// The script that started /D reads why it never ran.
TEST_F(StartupTest, APasswordFileFailureIsTheOutcomeOfTheAutomaticDownload) {
  RunStartupActions(kDownload, file, user, host);
  const std::string text =
      "Could not open password file. The Programmer will be shut down. Please reinstall the "
      "Programmer.";
  // The same text goes out twice, first as the outcome of the download and then as the critical
  // box, and both must come before the shutdown.
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"Report:" + text, "Critical:" + text, "ShutDown"}));
}

TEST_F(StartupTest, MissingMasterWithBackupStartsFromTheBackup) {
  MakeInstallation(file, 2, 1);
  // Renaming leaves the backup as the sole copy. The start must then log on as usual, with no
  // error box, and put user.dat back in place.
  std::filesystem::rename(dir.File("user.dat"), dir.File("user.bak"));
  host.logOns = {{"root", "rootpw"}};
  RunStartupActions(kPlain, file, user, host);
  EXPECT_EQ(host.events, (std::vector<std::string>{"LogOn", "Apply"}));
  EXPECT_TRUE(std::filesystem::exists(dir.File("user.dat")));
}

// Each request also carries what ranks below it: kBothFlags has the alignment flag and a path, and
// kAlign has a path. The checks thus prove the order of precedence and not just the flags.
TEST(StartupModeTest, DownloadWinsThenAlignmentThenFile) {
  EXPECT_EQ(ModeOf(kBothFlags), StartupMode::AutomaticDownload);
  EXPECT_EQ(ModeOf(kAlign), StartupMode::Alignment);
  EXPECT_EQ(ModeOf(kFile), StartupMode::OpenFile);
  EXPECT_EQ(ModeOf(kPlain), StartupMode::Normal);
}

}  // namespace
