#include "platform/FileCreation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/FileReplacement.h"
#include "platform/FileWriteFailure.h"
#include "platform/PosixFile.h"
#include "tests/TestFolder.h"
#include "tests/platform/ScopedUmask.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// What stands at the name a file of secrets or a save is to have.
struct NameCase {
  const char* what;
  std::function<void(const TestFolder&, const std::string& name)> make;
  std::error_code refusal;  // empty: a regular file is there, or will be made
};

// A folder of 0755 with a file in it, made where `at` names.
void MakeFolder(const std::string& at) {
  fs::create_directory(at);
  std::ofstream(at + "/inside") << "kept";
  ::chmod(at.c_str(), 0755);
}

const NameCase kNames[] = {
    {"a folder", [](const TestFolder&, const std::string& name) { MakeFolder(name); },
     std::make_error_code(std::errc::is_a_directory)},
    {"a link to a folder",
     [](const TestFolder& folder, const std::string& name) {
       MakeFolder(folder.File("real"));
       fs::create_symlink("real", name);
     },
     std::make_error_code(std::errc::is_a_directory)},
    {"a pipe",
     [](const TestFolder&, const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); },
     NotRegularFileError()},
    {"a link to no file yet",
     [](const TestFolder&, const std::string& name) { fs::create_symlink("later", name); },
     {}},
    {"a regular file",
     [](const TestFolder&, const std::string& name) {
       std::ofstream(name) << "";
       ::chmod(name.c_str(), 0644);
     },
     {}},
};

// The mode and kind of what the name leads to, and what a folder there holds: what a refusal
// must leave as it was.
std::string StateOf(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return "nothing";
  std::string state = std::to_string(info.st_mode);
  if (S_ISDIR(info.st_mode))
    for (const auto& entry : fs::directory_iterator(name)) state += " " + entry.path().string();
  return state;
}

// A file of keys is made or narrowed only where a regular file is, or none yet: a folder or a
// pipe in its place (itself or through a link) is refused and left as it was, its mode included,
// as root too. A save refuses it the same way, where the rename would have taken its name. A
// regular file, or a link to none yet, is not refused.
TEST(FileCreation, ANameThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  const ScopedUmask usual(022);
  using Helper = std::function<std::error_code(const std::string&)>;
  const std::pair<const char*, Helper> helpers[] = {
      {"CreateFileIfMissing", [](const std::string& name) { return CreateFileIfMissing(name); }},
      {"RestrictToOwner", RestrictToOwner},
      {"ReplaceFileContent",
       [](const std::string& name) {
         return ReplaceFileContent(name, "secret", FileAccess::OwnerOnly);
       }},
  };
  for (const auto& [helperName, helper] : helpers) {
    for (const NameCase& name : kNames) {
      SCOPED_TRACE(std::string(helperName) + " on " + name.what);
      const TestFolder folder("qv-create");
      const std::string path = folder.File("SSCK.db");
      name.make(folder, path);
      const std::string before = StateOf(path);
      const std::error_code error = helper(path);
      EXPECT_EQ(error, name.refusal) << error.message();
      if (!name.refusal) continue;
      EXPECT_EQ(StateOf(path), before);
      EXPECT_EQ(DescribeWriteFailure(path, error),
                DescribeNotRegularFile(path, error) + ": it cannot be written.");
    }
  }
}

TEST(FileCreation, WhatStandsInPlaceOfAFileIsNamed) {
  EXPECT_EQ(DescribeNotRegularFile("/i/SSCK.db", std::make_error_code(std::errc::is_a_directory)),
            "/i/SSCK.db is a folder, not a file");
  EXPECT_EQ(DescribeNotRegularFile("/i/SSCK.db", NotRegularFileError()),
            "/i/SSCK.db is not a regular file (a device, a pipe or a socket)");
  EXPECT_EQ(DescribeNotRegularFile("/i/SSCK.db", std::make_error_code(std::errc::io_error)), "");
}

}  // namespace
