/*
 * Runs ChangeAskFlag on a password file built afresh in a temporary folder and judges it by the
 * result returned, the bytes left on disk and what happens to the typed password. A table of
 * users, levels and wanted flags feeds one parameterized test, and a second test covers the wait
 * after a failed log-on and a damaged header. Both create the file before they call ChangeAskFlag,
 * which logs the user on against it. The wait is passed in as a callback, so no test really
 * sleeps.
 */
#include "app/core/AskFlagChange.h"
#include "app/core/PasswordFile.h"
#include "app/core/PwdFileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/TestFolder.h"
#include "tests/platform/ScopedUmask.h"

using namespace pwdtest;

namespace {

struct AskFlagCase {
  const char* name;
  int installation;
  int askBefore;
  std::string user;
  std::string password;
  bool ask;
  AskFlagChange result;
};

// The users' levels are set in the test body: dealer 1, svc 2, eng 3. With installation 2, dealer
// is refused although "dpw" is right, because 1 is below 2; with installation 3 the same happens
// to svc. Unchanged needs a valid log-on and a wanted flag equal to askBefore.
const AskFlagCase kCases[] = {
    {"ServiceRootDropsTheLogOn", 2, 1, "root", "rootpw", false, AskFlagChange::Changed},
    {"ServiceUserDropsTheLogOn", 2, 1, "svc", "svcpw", false, AskFlagChange::Changed},
    {"ServiceWrongPassword", 2, 1, "root", "rootpx", false, AskFlagChange::Refused},
    {"ServiceUnknownUser", 2, 1, "nobody", "x", false, AskFlagChange::Refused},
    {"ServiceDealerBelowTheInstallation", 2, 1, "dealer", "dpw", false, AskFlagChange::Refused},
    {"ServiceAlreadyAsks", 2, 1, "svc", "svcpw", true, AskFlagChange::Unchanged},
    {"EngineeringServiceUserBelow", 3, 0, "svc", "svcpw", true, AskFlagChange::Refused},
    {"EngineeringUserAsksAgain", 3, 0, "eng", "engpw", true, AskFlagChange::Changed},
};

class AskFlagChangeTest : public testing::TestWithParam<AskFlagCase> {};

// Only a user of the installation's level or above changes the flag; the file keeps its users,
// its other header fields and its owner-only mode, and is left as it was by a refusal.
TEST_P(AskFlagChangeTest, OnlyAUserOfTheInstallationsLevelChangesItAndTheUsersStay) {
  const AskFlagCase& c = GetParam();
  const ScopedUmask permissive;
  TestFolder dir("qv-askflag");
  CPasswordFile file(dir.Path().string(), kKey, kFastIterations);
  // Create itself makes the root user with this password, so only the other three are added below.
  ASSERT_TRUE(file.Create("rootpw", c.installation, [](std::string_view) { return true; }));
  file.AddUser(file.NewUserRecord("svc", "svcpw", 2));
  file.AddUser(file.NewUserRecord("dealer", "dpw", 1));
  file.AddUser(file.NewUserRecord("eng", "engpw", 3));
  file.SetAskFlag(c.askBefore);
  // Taken after the users and the flag are written; an earlier copy would differ from the file
  // even when ChangeAskFlag writes nothing.
  const Bytes before = ReadAll(dir.File("user.dat"));

  int pauses = 0;
  // A copy, since ChangeAskFlag empties the string it is given and the table is const.
  std::string typed = c.password;
  EXPECT_EQ(ChangeAskFlag(file, c.user, typed, c.ask, [&](std::chrono::milliseconds) { ++pauses; }),
            c.result);

  EXPECT_TRUE(typed.empty()) << "the typed password is not kept";
  // Refused and Unchanged both end here: asking for the flag already set must not rewrite the file
  // either.
  if (c.result != AskFlagChange::Changed) {
    EXPECT_EQ(ReadAll(dir.File("user.dat")), before);
    return;
  }
  EXPECT_EQ(pauses, 0);
  const PwdFileHeader header = file.GetHeader();
  EXPECT_EQ(header.askFlag, c.ask ? 1 : 0);
  EXPECT_EQ(header.rootFlag, 1);
  EXPECT_EQ(header.installationLevel, c.installation);
  EXPECT_TRUE(file.VerifyPassword("root", "rootpw"));
  EXPECT_TRUE(file.VerifyPassword("svc", "svcpw"));
  EXPECT_TRUE(file.VerifyPassword("dealer", "dpw"));
  EXPECT_TRUE(file.VerifyPassword("eng", "engpw"));
  EXPECT_EQ(ModeBitsOf(dir.File("user.dat").c_str()), 0600u);
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.slv")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.bak")));
}

INSTANTIATE_TEST_SUITE_P(Cases, AskFlagChangeTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed log-on waits as the log-on dialog's does, and a damaged file is reported, never
// rewritten.
TEST(AskFlagChangeErrorTest, AWrongPasswordWaitsAndADamagedFileIsReportedUnchanged) {
  TestFolder dir("qv-askflag");
  CPasswordFile file(dir.Path().string(), kKey, kFastIterations);
  ASSERT_TRUE(file.Create("rootpw", 2, [](std::string_view) { return true; }));
  std::vector<std::chrono::milliseconds> pauses;
  std::string typed = "wrong";
  EXPECT_EQ(ChangeAskFlag(file, "root", typed, false,
                          [&](std::chrono::milliseconds wait) { pauses.push_back(wait); }),
            AskFlagChange::Refused);
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{LogOnChecker::kFailureDelay});

  Bytes damaged = ReadAll(dir.File("user.dat"));
  damaged[4] ^= 1;  // the root flag, without its CRC
  WriteAll(dir.File("user.dat"), damaged);
  // The right password this time, so that the damaged header and not the log-on ends the call.
  typed = "rootpw";
  try {
    ChangeAskFlag(file, "root", typed, false, [](std::chrono::milliseconds) {});
    // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "a damaged header was not reported";
  } catch (const CPwdFileError& error) {
    EXPECT_EQ(error.Code(), 21);
  }
  // The password must be wiped on the way out through an exception as well.
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(ReadAll(dir.File("user.dat")), damaged);
}

}  // namespace
