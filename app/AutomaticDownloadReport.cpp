#include "app/AutomaticDownloadReport.h"

#include <filesystem>

#include "platform/FileReplacement.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr char kReportName[] = "autorept.txt";

}  // namespace

void CAutomaticDownloadReport::Begin(const std::string& installationDir) {
  Reset();
  m_strPath = installationDir + kReportName;
  RemoveEarlier();
}

bool CAutomaticDownloadReport::RemoveEarlier() const {
  std::error_code error;
  return !std::filesystem::exists(m_strPath, error) || std::filesystem::remove(m_strPath, error);
}

void CAutomaticDownloadReport::End(const std::string& text, bool success) {
  if (!IsBegun() || m_bEnded) return;
  m_bEnded = true;
  m_bSucceeded = success;
  // Texts the user reads are the program's 8-bit text with file names in UTF-8; the script reads
  // the letters the user saw.
  if (!text.empty())
    WriteAutoReport(m_strPath, platform::qt::FromMessageText(text).toUtf8().toStdString());
}

// Written whole or not at all, as every file of the program: a script never reads half a report,
// and a name that is a folder, a device or a pipe is left as it is.
bool CAutomaticDownloadReport::WriteAutoReport(const std::string& path, const std::string& text) {
  return !platform::ReplaceFileContent(path, text + '\n');
}
