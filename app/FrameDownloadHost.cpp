/*
 * Answers the download's questions with message boxes, where any reply but OK or Yes counts as
 * false, and supplies the local time.
 */
#include "app/FrameDownloadHost.h"

#include "app/Message.h"
#include "app/QmvApp.h"

bool CFrameDownloadHost::AskOkCancel(const std::string& text) {
  return CMessage::Warning(text, mb::OKCANCEL) == IDOK;
}

bool CFrameDownloadHost::AskYesNo(const std::string& text, bool systemModal) {
  return CMessage::Warning(text, mb::YESNO | (systemModal ? mb::SYSTEMMODAL : 0u)) == IDYES;
}

// Reading the flag also clears it, so one setting serves one download.
bool CFrameDownloadHost::TakeDownloadFromFile() {
  const bool fromFile = m_app.m_bDownloadFromFile;
  m_app.m_bDownloadFromFile = false;
  return fromFile;
}

std::tm CFrameDownloadHost::LocalTimeNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
