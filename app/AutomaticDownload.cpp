#include "app/AutomaticDownload.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <system_error>

#include "app/ArchiveFileAccess.h"
#include "app/AutomaticDownloadReport.h"
#include "app/Message.h"
#include "app/QmvApp.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/TabIndex.h"
#include "platform/FileReading.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/StepTable.h"

namespace {

constexpr char kTerminates[] = "\nAutomatic download will terminate.";

// The file could not be opened or loaded, for `reason` ("" for a file that is not there).
std::string CannotOpen(const std::string& path, const std::string& reason) {
  return "Could not open " + path + "." + (reason.empty() ? "" : "\n" + reason) + kTerminates;
}

// Why `path` cannot be read: "" when it can, or when it is not there; what stands there when it
// is no file.
std::string UnreadableReason(const std::error_code& error, const std::string& path) {
  if (!error || error == std::errc::no_such_file_or_directory) return {};
  return platform::IsNotAFile(error) ? platform::DescribeReadFailure(path, error) : error.message();
}

}  // namespace

CAutomaticDownload::CAutomaticDownload(const SessionComms& comms,
                                       std::function<void()> closeProgram, CQmvApp& app,
                                       CSessionEngine& engine, CDownloadSteps& steps)
    : m_closeProgram(std::move(closeProgram)),
      m_engine(engine),
      m_app(app),
      m_steps(steps),
      m_start(engine, comms) {}

CAutomaticDownload::~CAutomaticDownload() {
  if (m_steps.CommsDocument() == m_store.get()) m_steps.SetCommsDocument(nullptr);
}

CAutomaticDownloadReport& CAutomaticDownload::Report() const {
  return m_app.AutomaticDownloadReport();
}

void CAutomaticDownload::Start(const std::string& path) {
  if (!Report().RemoveEarlier()) {
    // The earlier run's entry cannot be replaced: none is written.
    Terminate("Could not remove " + Report().Path() + "." + kTerminates, false);
    return;
  }
  if (const std::error_code error = platform::CheckFileReadable(path)) {
    Terminate(CannotOpen(path, UnreadableReason(error, path)), true);
    return;
  }
  std::string loadFailure;
  try {
    ModelHost* host = ModelHost::Current();
    const std::string rules = host ? host->GetRuleFilePath() : m_app.GetRuleFilePath();
    auto store = std::make_unique<CustomisationStore>(0, 0, rules.c_str(), m_app.GetAccessLevel());
    store->SetDefaults();
    CArchiveFileAccess().Load(*store, path);
    m_store = std::move(store);
  } catch (const std::exception& error) {
    loadFailure = error.what();
  } catch (const std::string& text) {
    loadFailure = text;
  } catch (const char* text) {
    loadFailure = text;
  }
  if (!m_store) {
    Terminate(CannotOpen(path, loadFailure.empty() ? "The file could not be loaded." : loadFailure),
              true);
    return;
  }
  for (int group = 0; group < kTabCount; ++group) {
    if (m_store->GetTabGroupValidated(group) == 0) {
      m_store.reset();
      Terminate(path + " was not validated." + kTerminates, true);
      return;
    }
  }
  m_steps.SetCommsDocument(m_store.get());
  m_start.Begin(session::STEP_DOWNLOAD_HARDWARE_CODE, [this](const std::string& report) {
    Report().End(report, report == CSessionEngine::kAutomaticSucceeded);
    CloseProgram();
  });
}

void CAutomaticDownload::NoteProgramClosed() {
  // A close the run's end has queued is not needed any more.
  QCoreApplication::removePostedEvents(&m_context, QEvent::MetaCall);
  Report().End(CSessionEngine::kAutomaticClosedBeforeWriting);
}

void CAutomaticDownload::Terminate(const std::string& text, bool record) {
  m_engine.StopForProgramClose();
  CMessage::Warning(text);
  Report().End(record ? text : std::string());
  CloseProgram();
}

// The program closes as after File > Exit, once the current message has been handled.
void CAutomaticDownload::CloseProgram() {
  QMetaObject::invokeMethod(&m_context, m_closeProgram, Qt::QueuedConnection);
}
