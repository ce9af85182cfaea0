#include "radio/keys/SsckStatusReport.h"

#include "platform/FileReplacement.h"
#include "radio/keys/Crc32Bzip2.h"

#include <algorithm>
#include <cstdio>

namespace ssck {

namespace {

// Writes fields and keeps the CRC of each field's text and its closing ";".
class ReportWriter {
 public:
  void WriteField(std::string_view text) {
    m_text.append(text).append(";\r\n");
    m_crc.Update(text);
    m_crc.Update(";");
  }

  std::string Finish() {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X:", static_cast<unsigned>(m_crc.Value()));
    return m_text + crc;
  }

 private:
  std::string m_text;
  Crc32Bzip2 m_crc;
};

std::string TimeText(const char* format, const std::tm& now) {
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &now));
}

std::string RowField(const SsckKeyRow& row) {
  return "0x" + row.itsi + ",0x" + row.sckn + ",0x" + row.sckVn + ",0x" + row.ssck + ",0x" +
         row.rso;
}

std::vector<SsckKeyRow> RowsOfStatus(const std::vector<SsckKeyRow>& rows, int status) {
  std::vector<SsckKeyRow> listed;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(listed),
               [status](const SsckKeyRow& row) { return row.status == status; });
  return listed;
}

// Writes the report of `kind` with the rows of `status`, or removes it when there is none: an
// earlier delivery's report of that kind would contradict this one. The reports carry the keys
// themselves, so only their owner may read them. Returns what could not be done, or "".
std::string ReplaceReport(ReportKind kind, int status, const std::vector<SsckKeyRow>& rows,
                          const std::string& directory, const std::tm& now) {
  const SsckKeyRow& first = rows.front();
  const std::string path = StatusReportPath(directory, first.itsi, kind);
  const std::vector<SsckKeyRow> listed = RowsOfStatus(rows, status);
  if (listed.empty())
    return platform::RemoveFileContent(path) ? "Could not remove the earlier status report " + path
                                             : "";
  return platform::ReplaceFileContent(path, StatusReportText(kind, first, listed, now),
                                      platform::FileAccess::OwnerOnly)
             ? "Could not write the status report " + path
             : "";
}

}  // namespace

std::string StatusReportText(ReportKind kind, const SsckKeyRow& first,
                             const std::vector<SsckKeyRow>& listed, const std::tm& now) {
  ReportWriter report;
  report.WriteField("1,1");
  report.WriteField(TimeText("%Y%m%d", now));
  report.WriteField(TimeText("%H%M%S", now));
  // The receiver of the delivery sends the report back to its sender.
  report.WriteField(first.receiver);
  report.WriteField(first.sender);
  report.WriteField("1");
  report.WriteField(kind == ReportKind::Pass ? "121" : "122");
  report.WriteField(";;;;;;;");  // fields 7 to 14, empty
  report.WriteField(std::to_string(listed.size()));
  for (const SsckKeyRow& row : listed) report.WriteField(RowField(row));
  return report.Finish();
}

std::string StatusReportPath(const std::string& directory, std::string_view itsi, ReportKind kind) {
  std::string name;
  for (const char ch : itsi)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
      name += ch;
  return directory + name + (kind == ReportKind::Pass ? "PASS.SSR" : "FAIL.SSR");
}

void WriteStatusReports(const std::vector<SsckKeyRow>& rows, const std::string& directory,
                        const std::tm& now) {
  if (rows.empty()) return;
  // Each report is dealt with whatever became of the other.
  std::string failures;
  for (const auto& [kind, status] :
       {std::pair{ReportKind::Fail, 0}, std::pair{ReportKind::Pass, 1}})
    if (const std::string failure = ReplaceReport(kind, status, rows, directory, now);
        !failure.empty())
      failures += (failures.empty() ? "" : "\n") + failure;
  if (!failures.empty()) throw failures;
}

}  // namespace ssck
