#include "radio/codec/SavedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class SavedMessagesTest : public ::testing::Test {
 protected:
  void Write(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
  std::string Read() {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TestFolder m_folder{"qv-saved-messages"};
  std::string path = m_folder.File("messages.dat");
};

TEST(SavedMessagesPathTest, ShortDirOrElseTheInstallationDirectory) {
  EXPECT_EQ(terminal::SavedMessagesPath("", "/opt/qv/"), "/opt/qv/messages.dat");
  EXPECT_EQ(terminal::SavedMessagesPath("/short/", "/opt/qv/"), "/short/messages.dat");
  EXPECT_EQ(terminal::SavedMessagesPath("/short", "/opt/qv/"), "/short/messages.dat");
}

TEST_F(SavedMessagesTest, WindowsLineEndsAndBlankLinesAreRead) {
  Write("9D 03 85 \r\n\r\nA1 \r\n   \nA1\n");
  const terminal::SavedMessages messages = terminal::LoadSavedMessages(path);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"9D 03 85 ", "A1 ", "A1"}));
  EXPECT_TRUE(messages.skippedLines.empty());
  EXPECT_EQ(terminal::SkippedLinesText(messages, path), "");
}

TEST_F(SavedMessagesTest, MalformedAndShortLinesAreLeftOutWithAMessage) {
  std::string tooLong = "9D ";
  for (int i = 0; i < 300; ++i) tooLong += "01 ";
  Write("9D 01\nhello world\n9\nxx 01 02 \n9D 01 zz\n" + tooLong + "\n00 \nA1 ");
  const terminal::SavedMessages messages = terminal::LoadSavedMessages(path);
  EXPECT_EQ(messages.lines, (std::vector<std::string>{"9D 01", "9", "A1 "}));
  EXPECT_EQ(messages.skippedLines, (std::vector<std::size_t>{2, 4, 5, 6, 7}));
  EXPECT_EQ(
      terminal::SkippedLinesText(messages, path),
      "Lines 2, 4, 5, 6, 7 of " + path + " hold no request that can be sent and were left out.");
}

TEST_F(SavedMessagesTest, ABigFileLoadsEveryLine) {
  std::string content;
  int count = 0;
  while (content.size() < 20 * 1024) {
    content += "9D 01 02 03 04 05 06 07\r\n";
    ++count;
  }
  Write(content);
  const terminal::SavedMessages messages = terminal::LoadSavedMessages(path);
  EXPECT_EQ(messages.lines.size(), static_cast<std::size_t>(count));
  EXPECT_TRUE(messages.skippedLines.empty());
}

TEST_F(SavedMessagesTest, MissingFileGivesNoLines) {
  const terminal::SavedMessages messages = terminal::LoadSavedMessages(path);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_TRUE(messages.skippedLines.empty());
}

TEST_F(SavedMessagesTest, AppendAddsOneLineEvenAfterAnUnfinishedOne) {
  ASSERT_TRUE(terminal::AppendSavedMessage(path, "9D 01 02 "));
  EXPECT_EQ(Read(), "9D 01 02 \n");
  Write("A1 ");
  ASSERT_TRUE(terminal::AppendSavedMessage(path, "9D 01 02 "));
  EXPECT_EQ(Read(), "A1 \n9D 01 02 \n");
  EXPECT_FALSE(terminal::AppendSavedMessage(path, "9D 01\nA1 "));
  EXPECT_EQ(Read(), "A1 \n9D 01 02 \n");
  EXPECT_FALSE(
      terminal::AppendSavedMessage((m_folder.Path() / "no" / "messages.dat").string(), "A1 "));
}

}  // namespace
