/*
 * Writes small files into a test folder and checks both the result code and the text that
 * ReadFileDescription gives for them. The extension decides where the description is looked for,
 * and names that hold no file are tried with several extensions.
 */
#include "app/core/FileDescription.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/NamesOfNoFiles.h"
#include "tests/TestFolder.h"

namespace {

using Result = FileDescription::Result;

class FileDescriptionTest : public testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder.File(name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller reads the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  TestFolder folder{"qv-description"};
};

TEST_F(FileDescriptionTest, CustomisationsAndSoftwareFilesAreDescribedByTheirOwnText) {
  // The text starts at byte 14 and is zero-filled to byte 142 (14 + 11 + 117); 370 more zeros
  // bring the header to 512 bytes.
  const std::string header =
      std::string(14, '\0') + "North depot" + std::string(117, '\0') + std::string(370, '\0');
  for (const char* name : {"fleet.cst", "fleet.CTT"}) {
    const FileDescription description = ReadFileDescription(WriteFile(name, header + "rest"));
    EXPECT_EQ(description.result, Result::Read) << name;
    EXPECT_EQ(description.text, "North depot") << name;
  }
  const FileDescription software =
      ReadFileDescription(WriteFile("radio.drs", "Radio software R2.58" + std::string(200, '\0')));
  EXPECT_EQ(software.result, Result::Read);
  EXPECT_EQ(software.text, "Radio software R2.58");
  EXPECT_EQ(ReadFileDescription(WriteFile("notes.txt", "text")).result, Result::NoDescription);
  EXPECT_EQ(ReadFileDescription(folder.File("missing.cst")).result, Result::CannotOpen);
  for (const std::string& content : ShortFileContents())
    EXPECT_EQ(ReadFileDescription(WriteFile("short.cst", content)).result, Result::ReadFailed);
}

// A name that holds no file is refused at once, whatever its kind, with what stands there.
TEST_F(FileDescriptionTest, ANameThatHoldsNoFileIsRefusedAtOnce) {
  // The .txt case shows that NotAFile wins over the NoDescription an existing .txt gets.
  for (const char* extension : {".cst", ".drs", ".txt"})
    ForEachNameOfNoFile(folder.Folder(), extension, [](const std::string& path) {
      const FileDescription description = ReadFileDescription(path);
      EXPECT_EQ(description.result, Result::NotAFile);
      EXPECT_TRUE(SaysIsNoFile(description.text, path)) << description.text;
    });
}

}  // namespace
