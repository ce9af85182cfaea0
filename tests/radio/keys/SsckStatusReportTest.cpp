#include "radio/keys/SsckStatusReport.h"

#include "tests/TestFolder.h"
#include "tests/platform/ScopedUmask.h"
#include "tests/radio/keys/DeliveryFileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

SsckKeyRow Row(const std::string& sckn, int status) {
  SsckKeyRow row;
  row.sender = "KEYSUP";
  row.receiver = "DEALER01";
  row.tei = "100000000000001";
  row.sckn = sckn;
  row.sckVn = "0012";
  row.ssck = keytest::Ssck('A');
  row.rso = keytest::Rso('1');
  row.status = status;
  return row;
}

std::tm ReportTime() {
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 14;
  now.tm_hour = 21;
  now.tm_min = 5;
  now.tm_sec = 9;
  return now;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class StatusReportTest : public ::testing::Test {
 protected:
  std::string Dir() const { return folder.Folder(); }

  TestFolder folder{"qv-ssr"};
  const fs::path& dir = folder.Path();
};

TEST_F(StatusReportTest, PassReportListsTheWrittenKeysWithWindowsLineEndsAndItsCrc) {
  const std::vector<SsckKeyRow> rows = {Row("05", 1), Row("07", 1)};
  ssck::WriteStatusReports(rows, Dir(), ReportTime());
  EXPECT_FALSE(fs::exists(dir / "FAIL.SSR"));

  const std::string row = "0x,0x05,0x0012,0x" + keytest::Ssck('A') + ",0x" + keytest::Rso('1');
  const std::string fields =
      "1,1;\r\n20261214;\r\n210509;\r\nDEALER01;\r\nKEYSUP;\r\n1;\r\n121;\r\n;;;;;;;;\r\n2;\r\n" +
      row + ";\r\n" + "0x,0x07" + row.substr(7) + ";\r\n";
  std::string covered = fields;
  for (std::size_t at; (at = covered.find("\r\n")) != std::string::npos;) covered.erase(at, 2);
  const std::string text = FileText(dir / "PASS.SSR");
  EXPECT_EQ(text, fields + keytest::CrcLine(covered));
  // The last line: eight upper-case hexadecimal digits and ":", with no line end.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1).size(), 9u);
}

TEST_F(StatusReportTest, FailedKeysGoToFailReportAndWrittenOnesToPassReport) {
  ssck::WriteStatusReports({Row("05", 1), Row("06", 0), Row("07", 1)}, Dir(), ReportTime());
  const std::string fail = FileText(dir / "FAIL.SSR");
  const std::string pass = FileText(dir / "PASS.SSR");
  EXPECT_NE(fail.find("122;\r\n;;;;;;;;\r\n1;\r\n0x,0x06,"), std::string::npos) << fail;
  EXPECT_NE(pass.find("121;\r\n;;;;;;;;\r\n2;\r\n0x,0x05,"), std::string::npos) << pass;
  EXPECT_EQ(pass.find("0x,0x06"), std::string::npos);
  EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_TRUE(entry.path().filename() == "PASS.SSR" || entry.path().filename() == "FAIL.SSR")
        << entry.path();
}

// The reports hold the keys: a report is its owner's alone whatever the umask, new or written
// again over one that an earlier installation left readable by others.
// The reports say only what the last delivery did: one of a kind the delivery has no row of,
// left by an earlier delivery, goes (kept elsewhere through a link, the file it leads to goes and
// the link stays for the next report); a delivery that sent no key changes neither.
TEST_F(StatusReportTest, AnEarlierReportOfAKindTheDeliveryHasNoRowOfIsRemoved) {
  ssck::WriteStatusReports({Row("05", 1), Row("06", 1)}, Dir(), ReportTime());
  ssck::WriteStatusReports({}, Dir(), ReportTime());
  ASSERT_TRUE(fs::exists(dir / "PASS.SSR"));

  ssck::WriteStatusReports({Row("05", 0), Row("06", 0)}, Dir(), ReportTime());
  EXPECT_FALSE(fs::exists(dir / "PASS.SSR")) << "it listed keys this delivery did not write";
  EXPECT_NE(FileText(dir / "FAIL.SSR").find(";;;;;;;;\r\n2;\r\n0x,0x05,"), std::string::npos);

  fs::create_directory(dir / "reports");
  const fs::path kept = dir / "reports" / "FAIL.SSR";
  fs::rename(dir / "FAIL.SSR", kept);
  fs::create_symlink(kept, dir / "FAIL.SSR");
  ssck::WriteStatusReports({Row("07", 1)}, Dir(), ReportTime());
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_TRUE(fs::is_symlink(dir / "FAIL.SSR"));
  ssck::WriteStatusReports({Row("08", 0)}, Dir(), ReportTime());
  EXPECT_NE(FileText(kept).find("0x,0x08,"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "PASS.SSR"));
}

TEST_F(StatusReportTest, ReportsAreReadableByTheirOwnerOnly) {
  const ScopedUmask permissive;
  ssck::WriteStatusReports({Row("05", 1), Row("06", 0)}, Dir(), ReportTime());
  EXPECT_EQ(ModeBitsOf((dir / "PASS.SSR").c_str()), 0600u);
  EXPECT_EQ(ModeBitsOf((dir / "FAIL.SSR").c_str()), 0600u);

  for (const unsigned mode : {0644u, 0666u}) {
    for (const char* name : {"PASS.SSR", "FAIL.SSR"}) ::chmod((dir / name).c_str(), mode);
    ssck::WriteStatusReports({Row("07", 1), Row("08", 0)}, Dir(), ReportTime());
    EXPECT_NE(FileText(dir / "PASS.SSR").find("0x07"), std::string::npos);
    EXPECT_EQ(ModeBitsOf((dir / "PASS.SSR").c_str()), 0600u) << std::oct << mode;
    EXPECT_EQ(ModeBitsOf((dir / "FAIL.SSR").c_str()), 0600u) << std::oct << mode;
  }
}

TEST_F(StatusReportTest, ItsiInTheFileNameKeepsOnlyLettersAndDigits) {
  EXPECT_EQ(ssck::StatusReportPath("/inst/", "../../etc/x 12;AB", ssck::ReportKind::Pass),
            "/inst/etcx12ABPASS.SSR");
  EXPECT_EQ(ssck::StatusReportPath("/inst/", "", ssck::ReportKind::Fail), "/inst/FAIL.SSR");

  SsckKeyRow row = Row("05", 0);
  row.itsi = "../1234";
  ssck::WriteStatusReports({row}, Dir(), ReportTime());
  EXPECT_TRUE(fs::exists(dir / "1234FAIL.SSR"));
}

TEST_F(StatusReportTest, AReportThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  fs::create_directory(dir / "PASS.SSR");  // a folder stands where the report goes
  EXPECT_THROW(ssck::WriteStatusReports({Row("05", 1)}, Dir(), ReportTime()), std::string);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "nothing is left beside the folder";
}

// Each report is written or removed whatever became of the other, and the failure names each
// one that could not be: no report is left from an earlier delivery beside a new one.
TEST_F(StatusReportTest, EachReportIsDealtWithOnItsOwnAndEachFailureIsNamed) {
  const std::string pass = Dir() + "PASS.SSR", fail = Dir() + "FAIL.SSR";
  const std::string notRemoved = "Could not remove the earlier status report ";
  const std::string notWritten = "Could not write the status report ";
  struct Case {
    const char* what;
    std::vector<const char*> folders;  // reports that a folder stands in the place of
    std::vector<SsckKeyRow> rows;
    std::string failure;
    const char* written;  // the report written for this delivery, and the key it lists
    const char* key;
  };
  const Case cases[] = {
      {"every key taken, FAIL.SSR cannot go",
       {"FAIL.SSR"},
       {Row("05", 1)},
       notRemoved + fail,
       "PASS.SSR",
       "0x05"},
      {"no key taken, PASS.SSR cannot go",
       {"PASS.SSR"},
       {Row("05", 0)},
       notRemoved + pass,
       "FAIL.SSR",
       "0x05"},
      {"some taken, PASS.SSR cannot be written",
       {"PASS.SSR"},
       {Row("05", 1), Row("06", 0)},
       notWritten + pass,
       "FAIL.SSR",
       "0x06"},
      {"neither can be written",
       {"PASS.SSR", "FAIL.SSR"},
       {Row("05", 1), Row("06", 0)},
       notWritten + fail + "\n" + notWritten + pass,
       nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    ssck::WriteStatusReports({Row("01", 1), Row("02", 0)}, Dir(), ReportTime());  // earlier
    for (const char* name : c.folders) {
      fs::remove(dir / name);
      fs::create_directory(dir / name);
    }
    try {
      ssck::WriteStatusReports(c.rows, Dir(), ReportTime());
      ADD_FAILURE() << "no failure told";
    } catch (const std::string& failure) {
      EXPECT_EQ(failure, c.failure);
    }
    if (!c.written) continue;
    const std::string report = FileText(dir / c.written);
    EXPECT_NE(report.find(std::string("0x,") + c.key + ","), std::string::npos) << report;
    EXPECT_EQ(report.find("0x,0x01,"), std::string::npos) << report;
    EXPECT_EQ(report.find("0x,0x02,"), std::string::npos) << report;
  }
}

// A report kept elsewhere through a symbolic link stays there, readable by its owner only.
TEST_F(StatusReportTest, AReportThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  fs::create_directory(dir / "reports");
  const fs::path kept = dir / "reports" / "PASS.SSR";
  std::ofstream(kept) << "old report";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(kept, dir / "PASS.SSR");

  ssck::WriteStatusReports({Row("05", 1)}, Dir(), ReportTime());
  EXPECT_TRUE(fs::is_symlink(dir / "PASS.SSR"));
  EXPECT_EQ(FileText(kept).rfind("1,1;\r\n", 0), 0u) << FileText(kept);
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SsckKeyNumberTest, OnlyHexadecimalKeyNumbersOfTheRadiosKeysAreKept) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"00", 0},
      {"1F", 31},
      {"1f", 31},
      {"05", 5},
      {"20", std::nullopt},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"5 ", std::nullopt},
      {"-1", std::nullopt},
      {"FFFFFFFFF", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ssck::KeyNumberOf(text), number) << text;
}

}  // namespace
