#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QStatusBar>

#include "app/AutomaticDownload.h"
#include "app/DocumentUserActions.h"
#include "app/FileCommands.h"
#include "app/FrameAlignmentHost.h"
#include "app/FrameCommands.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/FrameStatusPanes.h"
#include "app/FrameUserHost.h"
#include "app/LoadSsckFile.h"
#include "app/Message.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/SoftwareDownloadCommands.h"
#include "app/SplashWindow.h"
#include "app/TabTable.h"
#include "app/ValidationCommands.h"
#include "app/ViewDownloadCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/ShellSettings.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/HelpService.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/RegisteredMessages.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"

namespace {

struct MessageName {
  const char* name;
  const char* failure;
};

// Indexed by FrameMessages::FrameMessage.
const MessageName kMessages[FrameMessages::FrameMessageCount] = {
    {"TrelmaCommsControl", "CMainFrame::OnCreate: Failed to register wm_commsControl message."},
    {"TrelmaStatusBarDefaultButton",
     "CMainFrame::OnCreate: Failed to register wm_sbDefaultButton message."},
    {"TrelmaInitComms", "CMainFrame::OnCreate: Failed to register wm_initComms message."},
    {"TrelmaExecuteCmdLine", "CMainFrame::OnCreate: Failed to register wm_execCmdLine message."},
    {"TrelmaStartCommsSession",
     "CMainFrame::OnCreate: Failed to register wm_startCommsSession message."},
    {"TrelmaLevel2Validation",
     "CMainFrame::OnCreate: Failed to register wm_level2Validation message."},
};

// The window's first size as drawn for the small system font, before the font in use and the
// screen's free area have their say.
constexpr int kDrawnWidth = 800;
constexpr int kDrawnHeight = 600;

}  // namespace

CMainFrame::CMainFrame(CQmvApp& app)
    : m_app(app),
      m_commands(new CFrameCommands(*this)),
      m_panes(new CFrameStatusPanes(*statusBar())),
      m_statusMessage([this](const std::string& text) { m_panes->SetMessage(text); }),
      m_pView(new CQMVFormView(*this, this)),
      m_progress(m_pView->FormBorder(), [this] { updateActions(); }),
      m_alignmentFlags(InitialAlignmentFlags()) {
  setObjectName("mainFrame");
  setWindowTitle(QApplication::applicationDisplayName());
  setWindowIcon(QIcon(":/icons/app.svg"));
  setCentralWidget(m_pView);
  platform::qt::ResizeFromDrawn(*this, kDrawnWidth, kDrawnHeight);
  setAcceptDrops(true);
  // The user's keys and clicks, wherever they go, end the standing of a message set for them.
  qApp->installEventFilter(this);
  // Text typed into a page and not yet left counts as a change: the title and Save show it.
  connect(m_pView, &CQMVFormView::TypedValueChanged, this, [this] {
    if (m_pDocument && HasChanges() != m_bDocumentModified) UpdateTitle();
  });

  SwitchMenu(app.GetCommandLine().IsAlignFlagSet() ? menuset::Alignment : menuset::Normal);
  RegisterMessages();
  // The concerns, each given the frame's sides it works through. The file commands start
  // session steps, and the session's upload saves through the file commands.
  m_fileCommands = std::make_unique<CFileCommands>(
      app, *this, *this, m_security, [this](int step) { m_session->Engine().Start(step); });
  const FrameSessionSides sides{*this, *this, *this, m_progress, m_security};
  m_session = std::make_unique<CFrameSession>(sides, app, *m_fileCommands);
  m_validation = std::make_unique<CValidationCommands>(
      *this, *this, m_progress, m_session->Engine(), m_session->DownloadSteps(), app);
  m_downloadCommands = std::make_unique<CViewDownloadCommands>(
      *this, app, *m_fileCommands, *m_validation, m_session->DownloadSteps(), m_session->Engine(),
      m_security);
  m_users = std::make_unique<CFrameUserHost>(*this, *this, m_session->AutomaticDownload(), app);
  m_alignment = std::make_unique<CFrameAlignmentHost>(sides, *m_session);
  WireFrameCommands();

  updateActions();
  CSplashWindow::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame() {
  m_pView->disconnect(this);  // the view's focus changes while the window goes
  m_users->SetDocumentActions(nullptr);
  if (m_pDocument != nullptr) m_pDocument->SetObserver({});
  StopComms();
}

FrameAlignment& CMainFrame::Alignment() const { return *m_alignment; }

void CMainFrame::StartCommsThread() { m_session->Comms().StartCommsThread(); }
void CMainFrame::StopComms() {
  if (m_session) m_session->Comms().StopComms();
}

void CMainFrame::RegisterMessages() {
  for (int i = 0; i < FrameMessageCount; ++i) {
    m_messageIds[i] = platform::qt::RegisterMessage(kMessages[i].name);
    if (m_messageIds[i] == 0) throw kMessages[i].failure;
  }
  SetMessageHandler(StatusBarDefaultButton, [this] { m_pView->SetToDefault(); });
  SetMessageHandler(Level2Validation, [this] { m_validation->OnLevel2ValidationMsg(); });
}

void CMainFrame::WireFrameCommands() {
  m_commands->SetTypedValueTaker([this] { return m_pView->MayBeLeft(); });
  m_commands->SetHandler(cmd::SetToDefault, [this] { PostFrameMessage(StatusBarDefaultButton); });
  m_commands->SetHandler(cmd::ViewLegacy, [this] { OnViewLegacy(); });
  m_commands->SetHandler(cmd::Help, [this] { OnHelp(); });
  m_commands->SetHandler(cmd::ContextHelp, [this] { OnContextHelp(); });
  m_commands->SetHandler(cmd::HelpContents, [this] { m_app.GetHelp().ShowContents(); });
  m_commands->SetHandler(cmd::Exit, [this] { close(); });
  CFileCommands& files = *m_fileCommands;
  m_commands->SetHandler(cmd::FileNew, [&files] { files.OnFileNew(); });
  m_commands->SetHandler(cmd::FileOpen, [&files] { files.OnFileOpen(); });
  m_commands->SetHandler(cmd::FindFile, [&files] { files.OnFindFile(); });
  m_commands->SetHandler(cmd::SaveAsCorvane, [&files] { files.OnSaveAsCorvane(); });
  m_commands->SetHandler(cmd::LegacyToReplacement, [&files] { files.OnLegacyToReplacement(); });
  m_commands->SetHandler(cmd::ReplacementToLegacy, [&files] { files.OnReplacementToLegacy(); });
  CValidationCommands& validation = *m_validation;
  m_commands->SetHandler(cmd::Validate, [&validation] { validation.OnValidate(); });
  m_commands->SetHandler(cmd::ValidateContinue, [&validation] { validation.OnValidateContinue(); });
  m_commands->SetHandler(cmd::ValidateIgnore, [&validation] { validation.OnValidateIgnore(); });
  m_commands->SetHandler(cmd::ValidateRestart, [&validation] { validation.OnValidateRestart(); });
  m_commands->SetHandler(cmd::StopValidation, [&validation] { validation.OnStopValidation(); });
  CViewDownloadCommands& downloads = *m_downloadCommands;
  m_commands->SetHandler(cmd::DownloadCustomisation,
                         [&downloads] { downloads.OnDownloadCustomisation(); });
  m_commands->SetHandler(cmd::DownloadCustomisationFromFile,
                         [&downloads] { downloads.OnDownloadCustomisationFromFile(); });
  m_commands->SetHandler(cmd::LoadSsckFile, [this] {
    CLoadSsckFile(this, m_app.GetSettings().GetInstallationDir()).OnLoadSsckFile();
  });
}

void CMainFrame::AttachDocument(CQmvDoc& doc) {
  m_pDocument = &doc;
  doc.SetObserver(
      {[this] { UpdateTitle(); }, [this] { m_fileCommands->AfterFileLoadedOrSaved(); }});
  m_pView->SetTabGroupSource([this](int group) {
    return m_pDocument == nullptr || m_pDocument->GetTabGroupValidated(group) != 0;
  });
  m_documentActions = std::make_unique<CDocumentUserActions>(m_session->ServiceSteps(), *m_users,
                                                             doc, *m_fileCommands);
  m_users->SetDocumentActions(m_documentActions.get());
  UpdateTitle();
}

// "name - Varnok Quillon", with "*" after the name while the customisation is modified or a
// page holds a value typed and not yet left.
void CMainFrame::UpdateTitle() {
  if (m_pDocument == nullptr) return;
  m_bDocumentModified = HasChanges();
  setWindowTitle(QString::fromStdString(m_pDocument->GetTitle()) +
                 (m_bDocumentModified ? "*" : "") + " - " + QApplication::applicationDisplayName());
  updateActions();
}

bool CMainFrame::HasChanges() const {
  return m_pDocument->IsModified() || m_pView->HasTypedValue();
}

void CMainFrame::SwitchMenu(int setId) {
  m_commands->SwitchMenu(setId, GetAccessLevel());
  updateActions();
}

int CMainFrame::GetMenuSet() const { return m_commands->CurrentSet(); }

void CMainFrame::ShowPageMenu(QMenu* menu) { m_commands->SetPageMenu(menu); }

void CMainFrame::SetViewMenuItems(CViewMenuItems* items) {
  m_commands->SetViewMenuItems(items);
  SwitchMenu(GetMenuSet());
}

bool CMainFrame::IsBusy() const {
  return m_progress.Dialog() != nullptr || (m_session && m_session->IsOperationRunning());
}

int CMainFrame::GetAccessLevel() const { return m_app.GetAccessLevel(); }

FrameState CMainFrame::CurrentState() const {
  FrameState state;
  state.busy = IsBusy();
  state.accessLevel = GetAccessLevel();
  state.linkState = m_nLinkState;
  state.documentModified = m_bDocumentModified;
  state.printMode = m_pView->GetPrintMode();
  state.debugTerminalOpen = m_session && m_session->RadioDialogs().IsDebugTerminalOpen();
  state.parameterError = m_bParameterError;
  state.showLegacy = m_bShowLegacy;
  state.linkWasUp = m_bLinkWasUp;
  state.corvaneEnabled = m_app.GetSettings().GetCorvane() == 1;
  state.alignmentFlags = m_alignmentFlags;
  state.gpsSoftwareFitted = CSoftwareDownloadCommands::GpsSoftwareFitted(m_pDocument);
  return state;
}

void CMainFrame::updateActions() {
  m_commands->Apply(CurrentState());
  const ShellSettings& settings = m_app.GetSettings();
  m_panes->SetRadioType(settings.GetRadioType());
  m_panes->SetBand(settings.GetRadioBand());
}

void CMainFrame::SetMessageHandler(FrameMessage message, MessageHandler handler) {
  m_messageHandlers[m_messageIds[message]] = std::move(handler);
}

bool CMainFrame::PostFrameMessage(FrameMessage message) {
  return platform::qt::PostRegisteredMessage(this, m_messageIds[message], 0, 0);
}

bool CMainFrame::event(QEvent* event) {
  if (const auto* message = platform::qt::AsRegisteredMessage(event)) {
    auto it = m_messageHandlers.find(message->Id());
    if (it != m_messageHandlers.end()) {
      it->second();
      return true;
    }
  }
  return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      m_statusMessage.UserActed();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::SetParameterError(bool error) {
  m_bParameterError = error;
  m_statusMessage.SetPageHolds(error);
  updateActions();
}

void CMainFrame::SetStatusText(const std::string& text) { m_statusMessage.ShowUserMessage(text); }

void CMainFrame::SetRadioStatusText(const std::string& text) {
  m_statusMessage.ShowRadioMessage(text);
}

void CMainFrame::SetLinkState(int state) {
  m_nLinkState = state;
  UpdateLinkPane();
  updateActions();
}

void CMainFrame::SetPortText(const std::string& port) { m_panes->SetPort(port); }

// Every change between a connected and a disconnected radio rebuilds the shown page once, so
// that it shows what the connected radio offers. The Talk Group tab gives way to General.
void CMainFrame::UpdateLinkPane() {
  const bool up = m_nLinkState == LINK_IDLE || m_nLinkState == LINK_BUSY;
  m_panes->SetLinkUp(up);
  if (up == m_bLinkWasUp) return;
  const int tab = m_pView->GetCurrentTab();
  m_pView->SelectTab(kNoTab, false, up);
  m_bLinkWasUp = up;
  m_pView->SelectTab(tab == 3 ? 0 : tab, false, up);
}

void CMainFrame::SetDocumentModified(bool modified) {
  if (m_pDocument != nullptr) {
    m_pDocument->SetModifiedFlag(modified);  // the title follows through the observer
    return;
  }
  m_bDocumentModified = modified;
  updateActions();
}

void CMainFrame::SetAlignmentFlag(int commandId, bool enabled) {
  m_alignmentFlags[commandId] = enabled;
  updateActions();
}

void CMainFrame::NoteCommsInitialised() {
  if (m_bCommsInitialised) return;
  m_bCommsInitialised = true;
  if (m_bWindowShown) PostFrameMessage(ExecuteCmdLine);
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_bWindowShown) return;
  m_bWindowShown = true;
  if (m_bCommsInitialised) PostFrameMessage(ExecuteCmdLine);
}

// Dropped files are opened as File > Open opens them, and only when it is offered: never while a
// radio operation works on the customisation, nor for a user whose level opens no file.
bool CMainFrame::MayOpenDroppedFiles() const {
  return EvaluateCommand(cmd::FileOpen, CurrentState()).enabled;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && MayOpenDroppedFiles()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (!MayOpenDroppedFiles()) {
    event->ignore();
    return;
  }
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(platform::qt::ToNativePath(url.toLocalFile()));
  }
  // Files dropped replace the customisation as File > Open does, after what was typed.
  if (!m_pView->MayBeLeft()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  m_fileCommands->OnDropFiles(paths);
}

// Closing asks to save the customisation, as every command that replaces it does, even while a
// radio operation runs, which goes on while the question waits; Cancel keeps both. The end that
// follows Log Off when nobody logs on keeps to the answer Log Off got. Once the user
// has answered, nothing more is sent to the radio, whether an operation still runs or a radio
// that restarted is about to be read again, and the user is told what a stopped operation may
// leave in it (an automatic download reports it, too, as its outcome).
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!MayCloseOverTypedValue() || !m_fileCommands->TakeHeldLeaveOrAsk()) {
    event->ignore();
    return;
  }
  CSessionEngine& engine = m_session->Engine();
  // Stopped before the message: its box lets the program run, and a transfer would go on to its
  // end behind a text that says it was stopped.
  const std::string stopped = engine.CloseProgram();
  m_session->AutomaticDownload().NoteProgramClosed();
  StopComms();
  if (!stopped.empty()) CMessage::Warning(stopped);
  m_users->OnClose();
  m_progress.Close();
  engine.StopPolling();
  event->accept();
}

// The window's close button takes no focus: what was typed is taken here. A value the page
// refused, or a page that refuses to be left, is given up only when the user says so (one
// question names the reason); otherwise the window stays, with the value held for mending.
bool CMainFrame::MayCloseOverTypedValue() {
  if (m_pView->MayBeLeft(false)) return true;
  return CMessage::Warning("The value typed is refused and cannot be kept:\n" +
                               m_statusMessage.Shown() + "\n\nClose without it?",
                           mb::YESNO) == IDYES;
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  m_progress.FollowWindow();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  m_progress.FollowWindow();
}

// Legacy pages appear or go: the shown tab is closed with its own check and shown again.
void CMainFrame::OnViewLegacy() {
  const int tab = m_pView->GetCurrentTab();
  if (!m_pView->SelectTab(kNoTab, true, true)) {
    updateActions();  // the command's check mark follows the unchanged flag
    return;
  }
  m_bShowLegacy = !m_bShowLegacy;
  m_pView->SelectTab(tab, false, true);
  updateActions();
}

void CMainFrame::OnHelp() {
  const std::string message = m_panes->Message();
  const unsigned context = m_pView->CurrentHelpContext();
  if (context)
    m_app.GetHelp().ShowContext(context);
  else
    m_app.GetHelp().ShowContents();
  m_panes->SetMessage(message);
}

void CMainFrame::OnContextHelp() {
  const QWidget* active = QApplication::activeWindow();
  const unsigned context = m_pView->CurrentHelpContext();
  if ((active == nullptr || active == this) && context)
    m_app.GetHelp().ShowContext(context);
  else
    m_app.GetHelp().ShowContents();
}
