/*
 * Checks reading a file whole up to a limit, by its first bytes, through a descriptor and as a
 * stream, both on regular files and on names where no file stands. Errors from these calls go on
 * to DescribeReadFailure, so the tests fix the error code and the user's message together. Each
 * test works in a TestFolder of its own. Buffers start out as "held" where a test must show
 * whether a read replaced them.
 */
#include "platform/FileReading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PosixFile.h"
#include "tests/NamesOfNoFiles.h"
#include "tests/TestFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Every name of no file is refused as no file, at once, by each way of reading, and the message
// says what stands there; nothing read changes what the caller held.
TEST(FileReading, WhatIsNoFileIsRefusedAtOnceAndNamed) {
  struct Expected {
    const char* what;
    std::error_code refusal;
    // Empty for the dangling link, whose message also names the link's target and is put together
    // in the loop.
    std::string told;  // after the path
  };
  // The rows must stand in the order of NamesOfNoFiles(), because the loop pairs the two lists by
  // index; the assertions on size and name stop the test when they drift apart.
  const Expected expected[] = {
      {"a named pipe", NotRegularFileError(), " is a named pipe, not a file: it cannot be opened."},
      {"a folder", std::make_error_code(std::errc::is_a_directory),
       " is a folder, not a file: it cannot be opened."},
      {"a device", NotRegularFileError(), " is a device, not a file: it cannot be opened."},
      {"a link to nothing", DanglingLinkError(), ""},
      {"a link to a named pipe", NotRegularFileError(),
       " is a named pipe, not a file: it cannot be opened."},
      {"a link to a folder", std::make_error_code(std::errc::is_a_directory),
       " is a folder, not a file: it cannot be opened."},
      {"a link to a device", NotRegularFileError(),
       " is a device, not a file: it cannot be opened."},
  };
  ASSERT_EQ(std::size(expected), NamesOfNoFiles().size());
  for (std::size_t i = 0; i < NamesOfNoFiles().size(); ++i) {
    const NameOfNoFile& name = NamesOfNoFiles()[i];
    ASSERT_STREQ(name.what, expected[i].what);
    SCOPED_TRACE(name.what);
    const TestFolder folder;
    const std::string path = name.make(folder.File("radio.cst"));
    std::string bytes = "held";
    // A plain blocking open of a pipe for reading waits for a writer, and none comes here, so a
    // reader that did that would hang the test instead of failing it.
    EXPECT_EQ(ReadFileContent(path, bytes, 1 << 20), expected[i].refusal);
    EXPECT_EQ(ReadFileStart(path, bytes, 512), expected[i].refusal);
    std::error_code error;
    EXPECT_EQ(OpenFileForReading(path, error), -1);
    EXPECT_EQ(error, expected[i].refusal);
    EXPECT_TRUE(IsNotAFile(error));
    // Checked after both reads, so neither may clear or fill the buffer before it refuses.
    EXPECT_EQ(bytes, "held");
    const std::string told = DescribeReadFailure(path, error);
    if (expected[i].told.empty())
      EXPECT_EQ(told, path + " is a symbolic link to " + path +
                          ".gone, where there is no file: it cannot be opened.");
    else
      EXPECT_EQ(told, path + expected[i].told);
  }
}

TEST(FileReading, ARegularFileIsReadWholeOrByItsStartThroughLinks) {
  const TestFolder folder;
  const std::string file = folder.File("radio.cst");
  const std::string link = folder.File("link.cst");
  for (const std::string& content : ShortFileContents()) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    // create_symlink fails on a name that exists, so the link of the previous round goes first; in
    // the first round there is nothing to remove, which is no error.
    fs::remove(link);
    fs::create_symlink(file, link);
    for (const std::string& path : {file, link}) {
      std::string bytes = "held";
      // The limit is inclusive: the last content is refused below at a limit of 1 but read here at
      // 2, so it is exactly two bytes long.
      EXPECT_FALSE(ReadFileContent(path, bytes, 2));
      EXPECT_EQ(bytes, content);
      EXPECT_FALSE(ReadFileStart(path, bytes, 1));
      EXPECT_EQ(bytes, content.substr(0, 1));
    }
  }
  std::string bytes = "held";
  // The file still holds the last content of the loop, one byte over this limit, and the refusal
  // leaves the buffer as it was.
  EXPECT_EQ(ReadFileContent(file, bytes, 1), std::errc::file_too_large);
  EXPECT_EQ(bytes, "held");
  EXPECT_EQ(DescribeReadFailure(file, std::make_error_code(std::errc::file_too_large)),
            "The file " + file + " is larger than any file of its kind: it cannot be opened.");
}

// The stream reads and seeks as a file stream does; over a name of no file it fails at once.
TEST(FileReading, AStreamReadsLinesAndSeeksAndFailsOverNoFile) {
  const TestFolder folder;
  const std::string file = folder.File("align.cfg");
  std::ofstream(file, std::ios::binary) << "[905]\r\nValue0 = 800\n";
  FileInStream in(file);
  EXPECT_FALSE(in.OpenError());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "[905]\r");
  // "[905]" and the two line end bytes make 7, the start of the second line; its 12 characters and
  // newline bring the end to 20.
  EXPECT_EQ(in.tellg(), 7);
  EXPECT_EQ(in.seekg(0, std::ios::end).tellg(), 20);
  in.seekg(7);
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "Value0 = 800");
  EXPECT_FALSE(std::getline(in, line));
  // Running out of lines sets the end and fail bits only; the bad bit would mean a read error.
  EXPECT_FALSE(in.bad());

  const std::string pipe = names_of_no_files::Pipe(folder.File("pipe.cfg"));
  FileInStream none(pipe);
  EXPECT_EQ(none.OpenError(), NotRegularFileError());
  EXPECT_FALSE(std::getline(none, line));
}

TEST(FileReading, OtherFailuresAreToldAsTheyAre) {
  const TestFolder folder;
  const std::string missing = folder.File("missing.cst");
  std::string bytes;
  const std::error_code error = ReadFileContent(missing, bytes, 100);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // A missing name is told apart from a dangling link, for which IsNotAFile holds.
  EXPECT_FALSE(IsNotAFile(error));
  EXPECT_EQ(DescribeReadFailure(missing, error), "The file " + missing + " does not exist.");
  const std::string loop = folder.File("loop.cst");
  // The relative target is resolved in the link's own folder, so the link leads to itself.
  fs::create_symlink("loop.cst", loop);
  EXPECT_EQ(DescribeReadFailure(loop, ReadFileContent(loop, bytes, 100)),
            loop + " is a symbolic link that leads round in a loop: it cannot be opened.");
  // Root reads a file of no permission; every other user is refused.
  const std::string closed = folder.File("closed.cst");
  // Written before the chmod, since a user other than root could not open it for writing
  // afterwards.
  std::ofstream(closed) << "secret";
  ::chmod(closed.c_str(), 0);
  const std::error_code refused = ReadFileContent(closed, bytes, 100);
  if (::geteuid() != 0)
    EXPECT_EQ(DescribeReadFailure(closed, refused),
              "The file " + closed + " may not be read by this user.");
  else
    EXPECT_FALSE(refused);
}

}  // namespace
