/*
 * Exercises the settings file reader and writer through real files in a temporary folder, one path
 * shared by the tests of the fixture. Most tests lay down the file's bytes, call an IniFile on
 * that path, then compare the returned value or the whole file again. Comparing the whole file
 * shows that a write touches nothing but its own line. The last test puts a named pipe at the path
 * and runs the calls on a second thread, so that a blocked open can be noticed and released.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/TestFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the content is on disk before an
  // IniFile looks at it. Binary mode here and in Read leaves \r\n and \n as they are.
  void Write(const std::string& content) { std::ofstream(m_path, std::ios::binary) << content; }
  std::string Read() const {
    std::ifstream in(m_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TestFolder m_folder{"qv-inifile"};
  // Initialised from m_folder, which must therefore stay declared above it.
  std::string m_path = m_folder.File("qmvprog.ini");
};

TEST_F(IniFileTest, NamesCompareWithoutCaseAndFirstOneWins) {
  Write(
      "; leading comment\n"
      "Orphan=before any section\n"
      "[Communications]\n"
      "  port = 3  \n"
      "PORT=4\n"
      ";Baud=1200\n"
      "[communications]\n"
      "Baud=9600\n"
      "[General]\n"
      "Blank Template=\"English.ctt\"\n"
      "Quoted='a'\n"
      "Empty=\n");
  IniFile ini(m_path);
  // "port = 3" comes before "PORT=4" and wins, with the blanks around name and value dropped.
  EXPECT_EQ(ini.GetString("COMMUNICATIONS", "Port", "x"), "3");
  EXPECT_EQ(ini.GetInt("Communications", "Baud", 7), 7)
      << "a commented key and a second section are not read";
  EXPECT_EQ(ini.GetString("general", "blank template", ""), "English.ctt");
  EXPECT_EQ(ini.GetString("General", "Quoted", ""), "a");
  // A key that is there with nothing after the "=" gives the empty text; the default is for a key
  // that is missing.
  EXPECT_EQ(ini.GetString("General", "Empty", "dflt"), "");
  EXPECT_EQ(ini.GetString("General", "Orphan", "none"), "none");
  EXPECT_EQ(ini.GetString("Missing", "Port", "none"), "none");
}

TEST_F(IniFileTest, IntegerIsTheLeadingDecimalDigits) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {
      {"257", 257}, {"38400 baud", 38400}, {"abc", 0},        {"-5", -5},
      {"+12", 12},  {"0x10", 0},           {"4294967297", 1}, {"", 99},
  };
  for (const auto& c : cases) {
    Write(std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(IniFile(m_path).GetInt("S", "K", 99), c.expected) << c.value;
  }
  EXPECT_EQ(IniFile(m_path).GetInt("S", "Absent", 255), 255);
  EXPECT_EQ(IniFile((m_folder.Path() / "none.ini").string()).GetInt("S", "K", 254), 254);
}

TEST_F(IniFileTest, WriteChangesOneLineAndKeepsTheRest) {
  const std::string before =
      "; settings\r\n[Communications]\r\nPort=1\r\n; the link speed\r\nBaud=38400\r\n\r\n"
      "[General]\r\nAudio=1\r\n";
  Write(before);
  IniFile ini(m_path);
  ASSERT_TRUE(ini.WriteString("communications", "BAUD", "9600"));
  // The key takes the caller's spelling, the section header keeps its own, and the \r\n line ends
  // survive.
  EXPECT_EQ(Read(),
            "; settings\r\n[Communications]\r\nPort=1\r\n; the link speed\r\nBAUD=9600\r\n\r\n"
            "[General]\r\nAudio=1\r\n");
}

TEST_F(IniFileTest, MissingKeyGoesAtTheEndOfItsSectionAndMissingSectionAtTheEnd) {
  Write("[Communications]\nPort=1\n\n[General]\nAudio=1");
  IniFile ini(m_path);
  ASSERT_TRUE(ini.WriteString("Communications", "Baud", "19200"));
  ASSERT_TRUE(ini.WriteString("Radio", "Type", "BK1"));
  ASSERT_TRUE(ini.WriteString("General", "Corvane", "0"));
  // Baud goes above the blank line that closes its section. The last line had no line feed, so one
  // is added before [Radio] is appended, and Corvane still lands in [General].
  EXPECT_EQ(Read(),
            "[Communications]\nPort=1\nBaud=19200\n\n[General]\nAudio=1\nCorvane=0\n\n"
            "[Radio]\nType=BK1\n");
  EXPECT_EQ(ini.GetInt("communications", "baud", 0), 19200);
}

TEST_F(IniFileTest, WriteCreatesAMissingFile) {
  IniFile ini(m_path);
  ASSERT_TRUE(ini.WriteString("Version", "Programmer Version", "123451234512345"));
  EXPECT_EQ(Read(), "[Version]\nProgrammer Version=123451234512345\n");
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAsItWas) {
  const std::string before = "[General]\nAudio=1\n";
  Write(before);
  IniFile ini(m_path);
  // Each of these would read back as something else: a line feed starts new lines, "=" ends a key
  // early and "]" ends a section name early.
  EXPECT_FALSE(ini.WriteString("General", "Audio", "0\n[Radio]\nType=XXX"));
  EXPECT_FALSE(ini.WriteString("General", "Au=dio", "0"));
  EXPECT_FALSE(ini.WriteString("Gen]eral", "Audio", "0"));
  EXPECT_FALSE(ini.WriteString("General", "", "0"));
  EXPECT_EQ(Read(), before);

  IniFile unwritable((m_folder.Path() / "no-such-dir" / "qmvprog.ini").string());
  EXPECT_FALSE(unwritable.WriteString("General", "Audio", "0"));
  EXPECT_FALSE(fs::exists(m_folder.Path() / "no-such-dir"));
}

TEST_F(IniFileTest, WriteLeavesNoTemporaryFileBehind) {
  Write("[General]\nAudio=1\n");
  ASSERT_TRUE(IniFile(m_path).WriteString("General", "Audio", "0"));
  // A listing of the whole folder catches a leftover under whatever name it has.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(m_folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"qmvprog.ini"});
}

}  // namespace

// The settings file is read at start-up and at every setting: a named pipe in its place is no
// settings file. It is not waited on (a reader of a pipe waits for a writer for ever), and no
// write replaces it.
TEST_F(IniFileTest, APipeInThePlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
  ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  std::atomic<bool> done = false;
  // Starts as true, so that the false expected below can come only from WriteString.
  bool wrote = true;
  std::string read;
  std::thread settings([&] {
    IniFile ini(m_path);
    read = ini.GetString("General", "Audio", "default");
    wrote = ini.WriteString("General", "Audio", "0");
    done = true;
  });
  // A reader that opened the pipe is let go with an empty file, and seen.
  bool opened = false;
  while (!done) {
    // Opening a pipe for writing without blocking fails while no reader has it open, so success
    // here proves that the settings thread opened it. Closing the writer then gives that reader an
    // end of file, and the test fails instead of hanging.
    const int writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      opened = true;
      ::close(writer);
    }
    std::this_thread::yield();
  }
  settings.join();
  EXPECT_FALSE(opened) << "the pipe was opened";
  EXPECT_EQ(read, "default");
  EXPECT_FALSE(wrote);
  EXPECT_TRUE(fs::is_fifo(m_path));
}
