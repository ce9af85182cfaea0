// The reason a file could not be written, as the user reads it: every errno a save meets names
// the file and what stands in the way. The errors are injected, so that a read-only file system
// or a full disk needs no mount of its own.

#include "platform/FileWriteFailure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/TestFolder.h"

#include "platform/FileReplacement.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class WriteFailureFolder {
 public:
  std::string Folder() const { return m_folder.Path().string(); }
  std::string File() const { return m_folder.File("radio.cst"); }
  void MakeReadOnlyFile() const {
    std::ofstream(File()) << "old";
    ::chmod(File().c_str(), 0444);
  }

 private:
  TestFolder m_folder{"qv-write-failure"};
};

struct WriteFailureCase {
  const char* name;
  int error;
  bool readOnlyFileThere;
  // {folder} and {file} stand for the folder and the file's path.
  const char* expected;
};

std::string Expand(std::string text, const WriteFailureFolder& folder) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{folder}", folder.Folder()},
                                   {"{file}", folder.File()}})
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
      text.replace(at, key.size(), value);
  return text;
}

class FileWriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(FileWriteFailureTest, NamesTheFileAndWhatStandsInTheWay) {
  const WriteFailureFolder folder;
  if (GetParam().readOnlyFileThere) folder.MakeReadOnlyFile();
  EXPECT_EQ(DescribeWriteFailure(folder.File(), {GetParam().error, std::generic_category()}),
            Expand(GetParam().expected, folder));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FileWriteFailureTest,
    ::testing::Values(
        WriteFailureCase{"ReadOnlyFileSystem", EROFS, false,
                         "The folder {folder} is on a read-only file system: the file {file} "
                         "cannot be written."},
        // A read-only file system refuses its read-only files for that reason first.
        WriteFailureCase{"ReadOnlyFileSystemWithAFileThere", EROFS, true,
                         "The folder {folder} is on a read-only file system: the file {file} "
                         "cannot be written."},
        WriteFailureCase{"ReadOnlyFile", EACCES, true,
                         "The file {file} is read-only: it cannot be written."},
        WriteFailureCase{"FolderNotWritable", EACCES, false,
                         "The folder {folder} may not be written by this user: the file {file} "
                         "cannot be written."},
        WriteFailureCase{"NotPermitted", EPERM, false,
                         "The folder {folder} may not be written by this user: the file {file} "
                         "cannot be written."},
        WriteFailureCase{"DiskFull", ENOSPC, false,
                         "The disk that holds the folder {folder} is full: the file {file} cannot "
                         "be written."},
        WriteFailureCase{"QuotaUsedUp", EDQUOT, false,
                         "This user's disk quota is used up: the file {file} cannot be written."},
        WriteFailureCase{"NoFolder", ENOENT, false,
                         "The folder {folder} does not exist: the file {file} cannot be written."},
        WriteFailureCase{"PartIsNoFolder", ENOTDIR, false,
                         "A part of the path {file} is not a folder: it cannot be written."},
        WriteFailureCase{"IsAFolder", EISDIR, false,
                         "{file} is a folder, not a file: it cannot be written."},
        WriteFailureCase{"LinkLoop", ELOOP, false,
                         "{file} is a symbolic link that leads round in a loop: it cannot be "
                         "written."},
        WriteFailureCase{"NameTooLong", ENAMETOOLONG, false,
                         "The name {file} is too long: it cannot be written."},
        WriteFailureCase{"OtherErrors", EIO, false,
                         "The file {file} cannot be written: Input/output error."}),
    [](const auto& info) { return std::string(info.param.name); });

// The errors a real replacement meets, told the same way; as root too, whose access the mode
// bits refuse.
TEST(FileWriteFailure, TellsTheErrorsOfARealReplacement) {
  const WriteFailureFolder folder;
  folder.MakeReadOnlyFile();
  EXPECT_EQ(DescribeWriteFailure(folder.File(), ReplaceFileContent(folder.File(), "new")),
            "The file " + folder.File() + " is read-only: it cannot be written.");
  const std::string missing = folder.Folder() + "/missing/radio.cst";
  EXPECT_EQ(DescribeWriteFailure(missing, ReplaceFileContent(missing, "new")),
            "The folder " + folder.Folder() + "/missing does not exist: the file " + missing +
                " cannot be written.");
  // Through a link, the folder missing is where the link leads, not the link's own.
  const std::string link = folder.Folder() + "/linked.cst";
  std::filesystem::create_symlink(missing, link);
  EXPECT_EQ(DescribeWriteFailure(link, ReplaceFileContent(link, "new")),
            link + " is a symbolic link to " + missing + ", and the folder " + folder.Folder() +
                "/missing does not exist: the file " + link + " cannot be written.");
}

}  // namespace
