#include "app/AutomaticDownloadReport.h"

#include <cstdio>
#include <filesystem>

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

bool CAutomaticDownloadReport::WriteAutoReport(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fputs(text.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  return std::fclose(file) == 0 && written;
}
