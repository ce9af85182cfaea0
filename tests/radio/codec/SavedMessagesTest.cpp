#include "radio/codec/SavedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "tests/NamesOfNoFiles.h"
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

// Saved messages that are no file (a named pipe, a folder, a device) give no lines, at once.
TEST_F(SavedMessagesTest, ANameThatHoldsNoFileGivesNoLines) {
  ForEachNameOfNoFile(m_folder.Folder(), ".dat", [](const std::string& path) {
    const terminal::SavedMessages messages = terminal::LoadSavedMessages(path);
    EXPECT_TRUE(messages.lines.empty());
    EXPECT_TRUE(messages.skippedLines.empty());
  });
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

// A message is saved only into a file: a named pipe with a reader would take the line (one with
// none would keep the terminal waiting for ever), a device such as /dev/zero would swallow it as
// saved. A link that leads to no file leads to where the file is made.
TEST_F(SavedMessagesTest, AMessageIsSavedOnlyIntoAFile) {
  ForEachNameOfNoFile(m_folder.Folder(), ".dat", [](const std::string& path) {
    if (fs::is_symlink(path) && !fs::exists(path)) {
      EXPECT_TRUE(terminal::AppendSavedMessage(path, "A1 "));
      EXPECT_EQ(terminal::LoadSavedMessages(path).lines, std::vector<std::string>{"A1 "});
      return;
    }
    // A reader is kept on a pipe, so that a writer that opens it is let through and seen.
    const int reader = fs::is_fifo(path) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    EXPECT_FALSE(terminal::AppendSavedMessage(path, "A1 "));
    if (reader >= 0) {
      char byte;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "the line went into the pipe";
      ::close(reader);
    }
  });
}

}  // namespace
