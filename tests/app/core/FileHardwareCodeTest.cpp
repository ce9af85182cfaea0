#include "app/core/FileHardwareCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/BinaryArchive.h"
#include "model/RulesError.h"
#include "tests/NamesOfNoFiles.h"
#include "tests/TestFolder.h"

namespace {

std::string Utf16Line(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += std::string{c, '\0'};
  return bytes + std::string("\r\0\n\0", 4);
}

class FileHardwareCode : public testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = m_folder.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Folder() const { return m_folder.Folder(); }

 private:
  TestFolder m_folder{"qv-code"};
};

TEST_F(FileHardwareCode, SixthLineOfTextFilesGivesTheCodeAfterItsKeyWord) {
  std::string csa;
  for (int i = 0; i < 5; ++i) csa += "line\r\n";
  csa += "  HardwareCode   BK1TS0000000000\r\n";
  EXPECT_EQ(ReadFileHardwareCode(WriteFile("qv_code.csa", csa), 3), "BK1TS0000000000");

  std::string csu = "\xFF\xFE";
  for (int i = 0; i < 5; ++i) csu += Utf16Line("line");
  csu += Utf16Line("HardwareCode   AK5XB0000000000");
  EXPECT_EQ(ReadFileHardwareCode(WriteFile("qv_code.CSU", csu), 1), "AK5XB0000000000");
}

TEST_F(FileHardwareCode, BinaryHeaderIsSkippedAndATruncatedOneIsRefused) {
  // A header as a save writes it: its writer's Programmer_ID 0x2501, then zeros here.
  std::string cst = std::string("\x01\x25", 2) + std::string(510, '\0');
  cst +=
      "\x0F"
      "BK7TS0000000000";
  EXPECT_EQ(ReadFileHardwareCode(WriteFile("qv_code.cst", cst), 3), "BK7TS0000000000");
  // Below Engineering and Field/Dealer levels the text names hold binary files too.
  EXPECT_EQ(ReadFileHardwareCode(WriteFile("qv_code.csa", cst), 2), "BK7TS0000000000");
  EXPECT_EQ(ReadFileHardwareCode(WriteFile("qv_code.csu", cst), 0), "BK7TS0000000000");
  EXPECT_THROW(ReadFileHardwareCode(WriteFile("qv_short.cst", std::string(100, '\0')), 3),
               CRulesError);
  EXPECT_EQ(ReadFileHardwareCode("/nonexistent/qv.cst", 3), "");
}

// The first look at a file opens nothing that is no file: each is refused at once, saying what
// stands there; a file too short to hold a code gives none or is refused, at every level and in
// every format.
TEST_F(FileHardwareCode, ANameThatHoldsNoFileIsRefusedAtOnceAndAShortFileHoldsNoCode) {
  for (const char* extension : {".cst", ".csa", ".csu"})
    ForEachNameOfNoFile(Folder(), extension, [](const std::string& path) {
      try {
        ReadFileHardwareCode(path, 3);
        ADD_FAILURE() << "read";
      } catch (const CNotAFileError& error) {
        EXPECT_TRUE(SaysIsNoFile(error.what(), path)) << error.what();
      }
    });
  for (const std::string& content : ShortFileContents())
    for (const char* name : {"short.cst", "short.csa", "short.csu"})
      for (const int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(std::string(name) + " of " + std::to_string(content.size()) + " bytes");
        try {
          EXPECT_EQ(ReadFileHardwareCode(WriteFile(name, content), level), "");
        } catch (const CRulesError&) {
          // refused as what it is not
        }
      }
}

TEST_F(FileHardwareCode, SixteenBitLinesAreBoundedAndEndAtTheEndOfTheData) {
  std::istringstream exact(Utf16Line(std::string(kMaxUnicodeLine, 'x')));
  EXPECT_EQ(ReadUnicodeLine(exact)->size(), kMaxUnicodeLine);
  EXPECT_FALSE(ReadUnicodeLine(exact).has_value());
  std::istringstream tooLong(Utf16Line(std::string(kMaxUnicodeLine + 1, 'x')));
  EXPECT_THROW(ReadUnicodeLine(tooLong), CRulesError);
}

}  // namespace
