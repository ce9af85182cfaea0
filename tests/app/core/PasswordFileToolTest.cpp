// qvpwdfile as a site runs it, its passwords on standard input: an existing password file is
// made to ask for no password, or to ask again, keeping its users.

#include "app/core/PasswordFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/TestFolder.h"
#include "tests/platform/ScopedUmask.h"

namespace {

class PasswordFileToolTest : public testing::Test {
 protected:
  // Runs the tool with `arguments`, `input` on its standard input; its exit status.
  int Tool(const std::string& arguments, const std::string& input) {
    std::ofstream(folder.File("input")) << input;
    const std::string command = std::string("\"") + QV_PWDFILE_TOOL + "\" " + arguments + " < \"" +
                                folder.File("input") + "\" > \"" + folder.File("output") +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    output = (std::stringstream() << std::ifstream(folder.File("output")).rdbuf()).str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Installation() const { return "\"" + folder.Folder() + "\""; }

  TestFolder folder{"qv-pwdtool"};
  std::string output;
};

// The users' hashes are cheap ones, so that the tool's log-on takes no time.
TEST_F(PasswordFileToolTest, SetAskChangesTheFlagOfAnExistingFileAndKeepsItsUsers) {
  const ScopedUmask permissive;
  CPasswordFile file(folder.Folder(), CPasswordFile::kDefaultScrambleKey, 16);
  ASSERT_TRUE(file.Create("rootpw", kInstallService, [](std::string_view) { return true; }));
  file.AddUser(file.NewUserRecord("svc", "svcpw", 2));
  ASSERT_EQ(file.GetAskFlag(), 1);

  ASSERT_EQ(Tool("--set-ask no --user svc " + Installation(), "svcpw\n"), 0) << output;
  EXPECT_EQ(output, file.MasterPath() + " now asks for no password\n");
  EXPECT_EQ(file.GetAskFlag(), 0);
  EXPECT_EQ(file.GetInstallationLevel(), kInstallService);
  EXPECT_TRUE(file.VerifyPassword("root", "rootpw"));
  EXPECT_TRUE(file.VerifyPassword("svc", "svcpw"));
  EXPECT_EQ(ModeBitsOf(file.MasterPath().c_str()), 0600u);

  ASSERT_EQ(Tool("--set-ask no --user root " + Installation(), "rootpw\n"), 0) << output;
  EXPECT_EQ(output, file.MasterPath() + " already asks for no password\n");
  ASSERT_EQ(Tool("--set-ask yes --user root " + Installation(), "rootpw\n"), 0) << output;
  EXPECT_EQ(file.GetAskFlag(), 1);
}

// A command line that mixes the two uses, or lacks the user, changes nothing.
TEST_F(PasswordFileToolTest, AnIncompleteOrMixedCommandLineIsRefusedWithTheUsage) {
  for (const char* arguments :
       {"--set-ask no", "--set-ask maybe --user root", "--installation service --set-ask no",
        "--set-ask no --user root --force", "--set-ask no --user root --no-ask"}) {
    EXPECT_EQ(Tool(std::string(arguments) + " " + Installation(), "rootpw\n"), 2) << arguments;
    EXPECT_EQ(output.rfind("usage: qvpwdfile", 0), 0u) << output;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("user.dat")));
}

}  // namespace
