/*
 * Builds the radio session as a chain of objects that refer to one another, and ties the window's
 * commands and registered messages to them. A command starts an operation in one of the step or
 * command objects, which are built on the engine; the CommsControl message then runs the engine's
 * handler. Engine steps and link changes both end in NoteEvent, which passes them on to the
 * service steps and the listeners. Two queries read the engine's step fields to tell whether it is
 * busy or at rest.
 */
#include "app/FrameSession.h"

#include "app/AutomaticDownload.h"
#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameDownloadHost.h"
#include "app/FrameKeyCommands.h"
#include "app/FrameLink.h"
#include "app/FrameMessages.h"
#include "app/FrameParameterListQuestions.h"
#include "app/FrameProgress.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSessionHost.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/SecurityPageHost.h"
#include "app/SoftwareDownloadCommands.h"
#include "app/TabTable.h"
#include "app/core/CommandIds.h"
#include "platform/IniFile.h"
#include "platform/SerialPort.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/ParameterListSteps.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionTextMapping.h"
#include "radio/session/UploadSteps.h"
#include "radio/session/qt/CommsHost.h"

namespace {

// [Communications] of the INI file: the port number, the baud rate and, instead of the port
// number, a device path.
CommsPortSettings ReadCommsPortSettings(const std::string& iniPath) {
  // Port and baud start from the defaults of CommsPortSettings, which are handed to GetInt as the
  // fallback values.
  const platform::IniFile ini(iniPath);
  CommsPortSettings settings;
  settings.port = ini.GetInt("Communications", "Port", settings.port);
  settings.baud = ini.GetInt("Communications", "Baud", settings.baud);
  settings.device = ini.GetString("Communications", "Device", "");
  return settings;
}

}  // namespace

// Each part takes references to parts built before it, so the statements cannot be reordered
// freely. The handlers also keep references to app and files, which must outlive the session.
CFrameSession::CFrameSession(const FrameSessionSides& frame, CQmvApp& app, CFileCommands& files)
    : m_window(frame.window), m_progress(frame.progress) {
  // The two callbacks look up m_comms and m_engine when they are called. Neither exists yet, so
  // the host must not call them until both are set below.
  m_sessionHost = std::make_unique<CFrameSessionHost>(
      frame.window, frame.messages, frame.link, frame.progress,
      [this](uint64_t& total, uint64_t& done) { return m_comms->TransferProgress(total, done); },
      [this] { m_engine->RestartPollTimer(); });
  m_engine = std::make_unique<CSessionEngine>(*m_sessionHost);
  m_comms = std::make_unique<CCommsHost>(&frame.window.Window(), *m_sessionHost, *m_engine,
                                         ReadCommsPortSettings(app.GetIniFileName()),
                                         platform::SerialDeviceList);
  // An automatic download needs its radio from the start and reads nothing else from it.
  const bool automaticDownload = app.GetCommandLine().IsDownloadFlagSet();
  // Both flags are set before the InitComms handler is installed below, so a DoInitComms started
  // by that message already finds them.
  m_comms->SetPortRequiredAtStart(automaticDownload);
  m_engine->SetAutomaticDownloadRun(automaticDownload);
  // A port that cannot be opened ends an automatic download before it has begun.
  m_sessionHost->SetFatalErrorObserver(
      [&app](const std::string& text) { app.AutomaticDownloadReport().End(text); });
  // The engine and the comms host need each other: the engine is built first without its partner
  // and gets it here.
  m_engine->SetCommsHost(m_comms.get());
  m_comms->SetCurrentStepSource([this] { return m_engine->CurrentStep(); });

  m_serviceSteps = std::make_unique<CServiceSteps>(*m_engine);
  m_textMapping = std::make_unique<CSessionTextMapping>(*m_engine);
  m_parameterListQuestions = std::make_unique<CFrameParameterListQuestions>(&frame.window.Window());
  m_uploadSteps =
      std::make_unique<CUploadSteps>(*m_engine, *m_textMapping, *m_parameterListQuestions);
  m_upload = std::make_unique<CCustomisationUpload>(app, frame.link, files, *m_sessionHost,
                                                    *m_uploadSteps);
  // The document is looked up at each call instead of being captured, so the steps get the one the
  // frame holds at that moment.
  m_parameterListSteps = std::make_unique<CParameterListSteps>(
      *m_engine, *m_textMapping, *m_parameterListQuestions, [&files] { return files.ExportFile(); },
      [this]() -> CustomisationStore* { return m_window.GetDocument(); });
  m_engine->SetSsckVisibilityHandler([this](bool visible) { SetSsckMaterialVisible(visible); });
  m_downloadHost = std::make_unique<CFrameDownloadHost>(frame.security, app);
  m_downloadSteps = std::make_unique<CDownloadSteps>(*m_engine, *m_downloadHost, *m_textMapping);
  m_automaticDownload = std::make_unique<CAutomaticDownload>(
      *m_comms, [this] { m_window.Window().close(); }, app, *m_engine, *m_downloadSteps);
  m_keyCommands = std::make_unique<CFrameKeyCommands>(frame, app, *m_engine, *m_downloadHost);
  // This registration is global and does not own the object; the destructor takes it back before
  // m_keyCommands is destroyed.
  SetFrameSecurityHost(m_keyCommands.get());
  m_softwareCommands = std::make_unique<CSoftwareDownloadCommands>(
      frame.window, app, *m_engine, *m_upload, *m_downloadSteps, files);
  CFrameCommands& commands = frame.window.Commands();
  // The handlers capture the object behind this reference, so they stay valid after the
  // constructor returns, for as long as m_softwareCommands holds it.
  CSoftwareDownloadCommands& software = *m_softwareCommands;
  commands.SetHandler(cmd::DownloadRadioSoftware,
                      [&software] { software.OnDownloadRadioSoftware(); });
  commands.SetHandler(cmd::UpgradeRadio, [&software] { software.OnUpgradeRadio(); });
  commands.SetHandler(cmd::DownloadGpsSoftware, [&software] { software.OnDownloadGpsSoftware(); });
  commands.SetHandler(cmd::Depersonalize, [this] {
    if (CQmvDoc* doc = m_window.GetDocument()) m_serviceSteps->StartDepersonalise(*doc);
  });
  commands.SetHandler(cmd::UploadCustomisation, [this] { m_upload->Start(); });
  // The saves take the connected radio's hardware code, or the document's own without a radio.
  commands.SetHandler(cmd::Save, [this] { m_serviceSteps->StartSave(CServiceSteps::Save); });
  commands.SetHandler(cmd::SaveAs, [this] { m_serviceSteps->StartSave(CServiceSteps::SaveAs); });
  commands.SetHandler(cmd::SaveAsUser,
                      [this] { m_serviceSteps->StartSave(CServiceSteps::SaveAsUser); });
  commands.SetHandler(cmd::QuickSsckDelivery, [this] { m_keyCommands->OnQuickSsckDelivery(); });
  // Gives true for IDRETRY alone, so a box with just an OK button means no retry.
  CAlignComms::SetWarningPresenter([](const std::string& text, bool retryCancel) {
    return CMessage::Warning(text, retryCancel ? mb::RETRYCANCEL : mb::OK) == IDRETRY;
  });

  m_radioDialogs = std::make_unique<CFrameRadioDialogs>(frame.window, app, *m_comms, *m_engine);
  // The user guide's session may end with any reply or link event.
  m_sessionHost->SetLinkStateObserver([this] { NoteEvent(); });
  // A step may end the operation without a change of the link state (a step without a
  // request, a radio that cannot be reached): the commands follow the engine after each one.
  frame.messages.SetMessageHandler(FrameMessages::CommsControl, [this] {
    m_engine->OnCommsControlMsg();
    NoteEvent();
    m_window.updateActions();
  });
  frame.messages.SetMessageHandler(FrameMessages::InitComms, [this] { m_comms->DoInitComms(); });
  frame.messages.SetMessageHandler(FrameMessages::StartCommsSession,
                                   [this] { m_engine->OnStartCommsSessionMsg(); });
  m_engine->RestartPollTimer();
}

// The document is changed before the page is rebuilt, so that the rebuilt page reads the new
// visibility. Without a document nothing happens, and without a shown tab there is no page to
// rebuild.
void CFrameSession::SetSsckMaterialVisible(bool visible) {
  CQmvDoc* doc = m_window.GetDocument();
  if (!doc) return;
  SetKeyMaterialVisible(*doc, visible);
  CQMVFormView& view = *m_window.GetFormView();
  if (view.GetCurrentTab() != kNoTab) view.RefreshTab();
}

// The service steps see the event before the listeners, which run in the order they were added. A
// listener must not add another one during its call: a growing vector would invalidate this loop.
void CFrameSession::NoteEvent() {
  m_serviceSteps->NoteEngineEvent();
  for (const auto& listener : m_eventListeners) listener();
}

// There is no removal, so whatever a listener captures must stay valid while the session can still
// report events.
void CFrameSession::AddEventListener(std::function<void()> listener) {
  m_eventListeners.push_back(std::move(listener));
}

// Stricter than the negation of IsOperationRunning. With a poll awaiting its reply, ReplyTag is
// STEP_POLL: no operation is running, yet the session does not rest.
bool CFrameSession::Rests() const {
  const auto idle = [](int step) { return step == session::STEP_IDLE; };
  return idle(m_engine->CurrentStep()) && idle(m_engine->NextStep()) &&
         idle(m_engine->ReplyTag()) && !m_comms->HasSecondaryHost() && !m_progress.Dialog() &&
         m_comms->LinkState() == radio::LINK_IDLE;
}

// NextStep is left out: with CurrentStep and ReplyTag idle and a step waiting in NextStep, this
// returns false, while Rests returns false as well.
bool CFrameSession::IsOperationRunning() const {
  const auto running = [](int step) {
    return step != session::STEP_IDLE && step != session::STEP_POLL;
  };
  return running(m_engine->CurrentStep()) || running(m_engine->ReplyTag());
}

// The comms thread is stopped first: nothing it sends may reach the parts that go.
CFrameSession::~CFrameSession() {
  // The members go afterwards in reverse order of declaration, so the radio dialogs, whose
  // destructor still calls the comms host, are destroyed before it.
  m_comms->StopComms();
  // Clears the global pointer just when it still names this session's object, so a host registered
  // later by someone else stays in place.
  if (FrameSecurityHost() == m_keyCommands.get()) SetFrameSecurityHost(nullptr);
}
