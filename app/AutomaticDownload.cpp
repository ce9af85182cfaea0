#include "app/AutomaticDownload.h"

#include <QMetaObject>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/ArchiveFileAccess.h"
#include "app/Message.h"
#include "app/QmvApp.h"
#include "app/core/ShellSettings.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/TabIndex.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/StepTable.h"

namespace {

constexpr char kTerminates[] = ".\nAutomatic download will terminate.";
constexpr char kReportName[] = "autorept.txt";

}  // namespace

CAutomaticDownload::CAutomaticDownload(const SessionComms& comms,
                                       std::function<void()> closeProgram, CQmvApp& app,
                                       CSessionEngine& engine, CDownloadSteps& steps)
    : m_closeProgram(std::move(closeProgram)),
      m_engine(engine),
      m_app(app),
      m_steps(steps),
      m_start(engine, comms),
      m_strReportFile(app.GetSettings().GetInstallationDir() + kReportName) {}

CAutomaticDownload::~CAutomaticDownload() {
  if (m_steps.CommsDocument() == m_store.get()) m_steps.SetCommsDocument(nullptr);
}

bool CAutomaticDownload::WriteAutoReport(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fputs(text.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
  return std::fclose(file) == 0 && written;
}

namespace {

// True when no file is left at `path`.
bool RemoveFile(const std::string& path) {
  std::error_code error;
  return !std::filesystem::exists(path, error) || std::filesystem::remove(path, error);
}

}  // namespace

bool CAutomaticDownload::RemoveReport(const std::string& installationDir) {
  return RemoveFile(installationDir + kReportName);
}

void CAutomaticDownload::Start(const std::string& path) {
  if (!RemoveFile(m_strReportFile)) {
    // The earlier run's entry cannot be replaced: none is written.
    Terminate("Could not remove " + m_strReportFile + kTerminates, false);
    return;
  }
  const std::string cannotOpen = "Could not open " + path + kTerminates;
  if (!std::ifstream(path, std::ios::binary).is_open()) {
    Terminate(cannotOpen, true);
    return;
  }
  try {
    ModelHost* host = ModelHost::Current();
    const std::string rules = host ? host->GetRuleFilePath() : m_app.GetRuleFilePath();
    auto store = std::make_unique<CustomisationStore>(0, 0, rules.c_str(), m_app.GetAccessLevel());
    store->SetDefaults();
    CArchiveFileAccess().Load(*store, path);
    m_store = std::move(store);
  } catch (...) {
    Terminate(cannotOpen, true);
    return;
  }
  for (int group = 0; group < kTabCount; ++group) {
    if (m_store->GetTabGroupValidated(group) == 0) {
      m_store.reset();
      Terminate(path + " was not validated" + kTerminates, true);
      return;
    }
  }
  m_steps.SetCommsDocument(m_store.get());
  m_start.Begin(session::STEP_DOWNLOAD_HARDWARE_CODE, [this](const std::string& report) {
    if (report == CSessionEngine::kAutomaticSucceeded) m_app.NoteAutomaticDownloadSucceeded();
    if (!report.empty()) WriteAutoReport(m_strReportFile, report);
    CloseProgram();
  });
}

void CAutomaticDownload::Terminate(const std::string& text, bool record) {
  m_engine.StopForProgramClose();
  CMessage::Warning(text);
  if (record) WriteAutoReport(m_strReportFile, text);
  CloseProgram();
}

// The program closes as after File > Exit, once the current message has been handled.
void CAutomaticDownload::CloseProgram() {
  QMetaObject::invokeMethod(&m_context, m_closeProgram, Qt::QueuedConnection);
}
