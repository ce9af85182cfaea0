#include "app/core/FileHardwareCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/RulesError.h"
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

TEST_F(FileHardwareCode, SixteenBitLinesAreBoundedAndEndAtTheEndOfTheData) {
  std::istringstream exact(Utf16Line(std::string(kMaxUnicodeLine, 'x')));
  EXPECT_EQ(ReadUnicodeLine(exact)->size(), kMaxUnicodeLine);
  EXPECT_FALSE(ReadUnicodeLine(exact).has_value());
  std::istringstream tooLong(Utf16Line(std::string(kMaxUnicodeLine + 1, 'x')));
  EXPECT_THROW(ReadUnicodeLine(tooLong), CRulesError);
}

}  // namespace
