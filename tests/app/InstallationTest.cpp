// `cmake --install` into a private prefix gives a program folder from which the program starts
// as main() puts it together: its INI file, rule file, blank template, help pages, alignment
// rule file and password file are beside it, where it looks for them, and bin/qmvprog leads to
// it. The staged installation of the run command is filled by the same script.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "InstalledProgram.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "platform/IniFile.h"
#include "tests/platform/ScopedUmask.h"

namespace {

namespace fs = std::filesystem;

class InstallationTest : public InstalledProgram {
 protected:
  void Install() override {
    RunInstall();
    if (HasFatalFailure()) return;
    // The silent simulated radio is the port: no serial device of the machine is opened.
    platform::IniFile(Installed("qmvprog.ini"))
        .WriteString("Communications", "Device", radio.DevicePath());
  }
  // `cmake --install` into the prefix, with a umask that hides no bit a file is made with.
  void RunInstall() {
    const ScopedUmask permissive;
    const std::string log = Prefix() + "install.log";
    const std::string command = std::string("\"") + QV_CMAKE_COMMAND + "\" --install \"" +
                                QV_BUILD_DIR + "\" --prefix \"" + Prefix() + "\" > \"" + log +
                                "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << (std::stringstream() << std::ifstream(log).rdbuf()).str();
  }
  std::string Folder() const override { return Prefix() + "lib/qmvprog/"; }
  std::string Prefix() const { return dir.path().toStdString() + "/"; }
};

// SetUp has installed the program and started it from the installed INI file, and it has logged
// on by itself.
TEST_F(InstallationTest, TheInstalledProgramStartsFromItsFolder) {
  EXPECT_EQ(fs::canonical(Prefix() + "bin/qmvprog"), fs::canonical(Installed("qmvprog")));
  EXPECT_EQ(TestApp().GetSettings().GetInstallationDir(), Folder());
  EXPECT_EQ(TestApp().GetRuleFilePath(), Installed("TestRule.dat"));
  EXPECT_TRUE(fs::is_regular_file(Installed("help/index.html")));
  EXPECT_TRUE(fs::is_regular_file(Installed("AlgnRule.dat")));
  EXPECT_TRUE(fs::is_regular_file(Installed("qvpwdfile")));

  Choose("English.ctt");
  Run(cmd::FileNew);
  EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst")) << "the blank template is there";

  // The example alignment configuration is not the configured file, and the preparation for
  // alignment reads the radio.
  EXPECT_FALSE(fs::exists(Installed("align.cfg")));
  EXPECT_TRUE(fs::is_regular_file(Installed("align-example.cfg")));
  const CProgrammerSettings* settings = TestApp().GetProgrammerSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GetUseConfigurationFile(), 0);
  EXPECT_EQ(settings->GetConfigurationFilePath(), Installed("align.cfg"));
  EXPECT_TRUE(shown.empty());
}

// The password hashes and the keys are the installation owner's alone, also where an earlier
// installation left them readable by others.
TEST_F(InstallationTest, ThePasswordFileAndTheKeyDatabaseAreReadableByTheirOwnerOnly) {
  const std::string secrets[] = {Installed("user.dat"), Installed("SSCK.db")};
  for (const std::string& path : secrets) EXPECT_EQ(ModeBitsOf(path.c_str()), 0600u) << path;
  for (const std::string& path : secrets) fs::permissions(path, fs::perms(0644));
  RunInstall();
  for (const std::string& path : secrets) EXPECT_EQ(ModeBitsOf(path.c_str()), 0600u) << path;
}

}  // namespace
