/*
 * Runs log-on attempts against a password file made afresh in a temporary folder and checks the
 * outcome, the user data filled in and the pause asked for. The table cases share one
 * parameterised test, which creates the file at the case's installation level, adds two more users
 * and makes a single attempt. The checker takes its delay as a callback, so the tests record the
 * pause instead of waiting. A separate test covers file errors, which carry a text for the user
 * and ask for no pause.
 */
#include "app/core/LogOn.h"
#include "app/core/PasswordFile.h"
#include "app/core/PwdFileTestSupport.h"
#include "tests/TestFolder.h"

#include <gtest/gtest.h>

using namespace pwdtest;

namespace {

struct LogOnCase {
  const char* name;
  int installation;
  std::string user;
  std::string password;
  LogOnResult result;
  // Level expected in the user data afterwards; 0 on a refusal, but also for qa, so it is checked
  // together with the result.
  int level;
};

// The null account has level 2 and an empty password. It is admitted at installation level 2 and
// refused at 1 and 3 with the same empty password.
const LogOnCase kCases[] = {
    {"RootRightPassword", 3, "root", "rootpw", LogOnResult::Success, 3},
    {"RootWrongPassword", 3, "root", "rootpx", LogOnResult::Invalid, 0},
    {"RootEmptyPassword", 3, "root", "", LogOnResult::Invalid, 0},
    {"NameIsCaseSensitive", 3, "Root", "rootpw", LogOnResult::Invalid, 0},
    {"EmptyName", 3, "", "rootpw", LogOnResult::Invalid, 0},
    {"UnknownUser", 3, "nobody", "x", LogOnResult::Invalid, 0},
    {"NullAtService", 2, "null", "", LogOnResult::Success, 2},
    {"NullWithPasswordAtService", 2, "null", "x", LogOnResult::Invalid, 0},
    {"NullAtEngineering", 3, "null", "", LogOnResult::Invalid, 0},
    {"NullAtFieldDealer", 1, "null", "", LogOnResult::Invalid, 0},
    {"QuickAccess", 1, "qa", "qapw", LogOnResult::Success, 0},
};

class LogOnTableTest : public testing::TestWithParam<LogOnCase> {};

TEST_P(LogOnTableTest, AdmitsOnlyTheRightUsers) {
  const LogOnCase& c = GetParam();
  TestFolder dir{"qv-pwd"};
  CPasswordFile file(dir.Path(), kKey, kFastIterations);
  ASSERT_TRUE(file.Create("rootpw", c.installation, [](std::string_view) { return true; }));
  file.AddUser(file.NewUserRecord("null", "", 2));
  file.AddUser(file.NewUserRecord("qa", "qapw", 0));

  std::vector<std::chrono::milliseconds> pauses;
  LogOnChecker checker(file, [&](std::chrono::milliseconds wait) { pauses.push_back(wait); });
  CLogonInfo user;
  std::string typed = c.password;
  const LogOnOutcome outcome = checker.Attempt(c.user, typed, user);

  EXPECT_EQ(outcome.result, c.result);
  EXPECT_EQ(user.accessLevel, c.level);
  EXPECT_TRUE(typed.empty());  // the typed password is not kept
  if (c.result == LogOnResult::Success) {
    EXPECT_EQ(user.name, c.user);
    EXPECT_TRUE(pauses.empty());
  } else {
    EXPECT_TRUE(user.name.empty());
    // Exactly one pause of one second: a missing delay and a repeated one both fail.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LogOnTableTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogOnErrorTest, PasswordFileErrorsEndTheDialogWithTheirText) {
  TestFolder dir{"qv-pwd"};
  CPasswordFile file(dir.Path(), kKey, kFastIterations);
  LogOnChecker checker(file,
                       [](std::chrono::milliseconds) { FAIL() << "no delay for a file error"; });
  CLogonInfo user;
  std::string password = "pw";
  LogOnOutcome outcome = checker.Attempt("root", password, user);
  EXPECT_EQ(outcome.result, LogOnResult::FileError);
  EXPECT_EQ(outcome.criticalText,
            "Failed to open master password file for read.\nThe Programmer will be shut down.\n"
            "Please reinstall the Programmer.");

  ASSERT_TRUE(file.Create("pw", 1, [](std::string_view) { return true; }));
  Bytes bytes = ReadAll(dir.File("user.dat"));
  // Byte 20 lies in the root record, which starts at 16, so one flipped bit there spoils that
  // record's check.
  bytes[20] ^= 1;
  WriteAll(dir.File("user.dat"), bytes);
  password = "pw";
  outcome = checker.Attempt("root", password, user);
  EXPECT_EQ(outcome.result, LogOnResult::FileError);
  EXPECT_EQ(
      outcome.criticalText,
      "The password file has been tampered with or corrupted.\nPlease reinstall the Programmer.\n"
      "The Programmer will be shut down.");
}

}  // namespace
