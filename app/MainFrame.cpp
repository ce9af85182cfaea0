#include "app/MainFrame.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QStatusBar>

#include "app/AutomaticDownload.h"
#include "app/CustomisationUpload.h"
#include "app/DocumentUserActions.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameKeyCommands.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/FrameSessionHost.h"
#include "app/FrameStatusPanes.h"
#include "app/FrameUserHost.h"
#include "app/LoadSsckFile.h"
#include "app/Message.h"
#include "app/ProgressDialog.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/SoftwareDownloadCommands.h"
#include "app/SplashWindow.h"
#include "app/TabTable.h"
#include "app/ValidationCommands.h"
#include "app/ViewDownloadCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/RadioIdentity.h"
#include "app/core/ShellSettings.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/HelpService.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/RegisteredMessages.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"

namespace {

struct MessageName {
  const char* name;
  const char* failure;
};

// Indexed by CMainFrame::FrameMessage.
const MessageName kMessages[CMainFrame::FrameMessageCount] = {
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
      m_pView(new CQMVFormView(*this, this)),
      m_fileCommands(std::make_unique<CFileCommands>(app, *this)),
      m_alignmentFlags(InitialAlignmentFlags()) {
  setObjectName("mainFrame");
  setWindowTitle(QApplication::applicationDisplayName());
  setWindowIcon(QIcon(":/icons/app.svg"));
  setCentralWidget(m_pView);
  platform::qt::ResizeFromDrawn(*this, kDrawnWidth, kDrawnHeight);
  setAcceptDrops(true);

  SwitchMenu(app.GetCommandLine().IsAlignFlagSet() ? menuset::Alignment : menuset::Normal);
  RegisterMessages();
  m_validation = std::make_unique<CValidationCommands>(*this, app);
  m_downloadCommands = std::make_unique<CViewDownloadCommands>(*this, app);
  WireFrameCommands();
  m_users = std::make_unique<CFrameUserHost>(*this, app);
  m_session = std::make_unique<CFrameSession>(*this, app, *m_fileCommands);

  updateActions();
  CSplashWindow::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame() {
  m_users->SetDocumentActions(nullptr);
  if (m_pDocument != nullptr) m_pDocument->SetObserver({});
  StopComms();
}

CCommsHost& CMainFrame::Comms() const { return m_session->Comms(); }
CSessionEngine& CMainFrame::Session() const { return m_session->Engine(); }
CServiceSteps& CMainFrame::ServiceSteps() const { return m_session->ServiceSteps(); }
const CSessionTextMapping& CMainFrame::TextMapping() const { return m_session->TextMapping(); }
CDownloadSteps& CMainFrame::DownloadSteps() const { return m_session->DownloadSteps(); }
CAutomaticDownload& CMainFrame::AutomaticDownload() const { return m_session->AutomaticDownload(); }
CFrameKeyCommands& CMainFrame::KeyCommands() const { return m_session->KeyCommands(); }

void CMainFrame::StartCustomisationUpload() { m_session->Upload().Start(); }

void CMainFrame::SetCommsDoc(CustomisationStore* document) {
  DownloadSteps().SetCommsDocument(document);
}
CustomisationStore* CMainFrame::GetCommsDoc() const { return DownloadSteps().CommsDocument(); }

void CMainFrame::SetSsckMaterialVisible(bool visible) {
  CustomisationStore* store = m_session->Host().GetActiveStore();
  if (!store) return;
  SetKeyMaterialVisible(*store, visible);
  if (m_pView->GetCurrentTab() != kNoTab) m_pView->RefreshTab();
}

void CMainFrame::StartAutomaticDownload() {
  AutomaticDownload().Start(m_app.GetCommandLine().GetFileName());
}
void CMainFrame::StartCommsThread() { Comms().StartCommsThread(); }
void CMainFrame::StopComms() {
  if (m_session) Comms().StopComms();
}
void CMainFrame::DoInitComms() { Comms().DoInitComms(); }
void CMainFrame::AbortComms() { Session().AbortComms(); }
void CMainFrame::OnCommsControlMsg() { Session().OnCommsControlMsg(); }
int CMainFrame::OnCommsReply(int event, int count, const unsigned char* data, int tag) {
  return Session().OnCommsReply(event, count, data, tag);
}
void CMainFrame::RouteCommsReply(int event, int count, const unsigned char* data, int tag,
                                 int* newState, int* oldState) {
  Comms().RouteCommsReply(event, count, data, tag, newState, oldState);
}

void CMainFrame::RegisterMessages() {
  for (int i = 0; i < FrameMessageCount; ++i) {
    m_messageIds[i] = platform::qt::RegisterMessage(kMessages[i].name);
    if (m_messageIds[i] == 0) throw kMessages[i].failure;
  }
  SetMessageHandler(StatusBarDefaultButton, [this](quintptr, qintptr) {
    m_pView->SetToDefault();
    return 1L;
  });
  SetMessageHandler(Level2Validation,
                    [this](quintptr, qintptr) { return OnLevel2ValidationMsg(); });
}

void CMainFrame::WireFrameCommands() {
  m_commands->SetHandler(cmd::SetToDefault, [this] { OnSetToDefault(); });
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
  m_commands->SetHandler(cmd::UploadCustomisation, [this] { StartCustomisationUpload(); });
  // The saves take the connected radio's hardware code, or the document's own without a radio.
  m_commands->SetHandler(cmd::Save, [this] { ServiceSteps().StartSave(CServiceSteps::Save); });
  m_commands->SetHandler(cmd::SaveAs, [this] { ServiceSteps().StartSave(CServiceSteps::SaveAs); });
  m_commands->SetHandler(cmd::SaveAsUser,
                         [this] { ServiceSteps().StartSave(CServiceSteps::SaveAsUser); });
  m_commands->SetHandler(cmd::LegacyToReplacement, [&files] { files.OnLegacyToReplacement(); });
  m_commands->SetHandler(cmd::ReplacementToLegacy, [&files] { files.OnReplacementToLegacy(); });
  m_commands->SetHandler(cmd::Validate, [this] { OnValidate(); });
  m_commands->SetHandler(cmd::ValidateContinue, [this] { OnValidateContinue(); });
  m_commands->SetHandler(cmd::ValidateIgnore, [this] { OnValidateIgnore(); });
  m_commands->SetHandler(cmd::ValidateRestart, [this] { OnValidateRestart(); });
  m_commands->SetHandler(cmd::StopValidation, [this] { OnStopValidation(); });
  CViewDownloadCommands& downloads = *m_downloadCommands;
  m_commands->SetHandler(cmd::DownloadCustomisation,
                         [&downloads] { downloads.OnDownloadCustomisation(); });
  m_commands->SetHandler(cmd::DownloadCustomisationFromFile,
                         [&downloads] { downloads.OnDownloadCustomisationFromFile(); });
  m_commands->SetHandler(cmd::LoadSsckFile, [this] {
    CLoadSsckFile(this, m_app.GetSettings().GetInstallationDir()).OnLoadSsckFile();
  });
  m_commands->SetHandler(cmd::QuickSsckDelivery, [this] { KeyCommands().OnQuickSsckDelivery(); });
}

void CMainFrame::AttachDocument(CQmvDoc& doc) {
  m_pDocument = &doc;
  doc.SetObserver(
      {[this] { UpdateTitle(); }, [this] { m_fileCommands->AfterFileLoadedOrSaved(); }});
  m_pView->SetTabGroupSource([this](int group) {
    return m_pDocument == nullptr || m_pDocument->GetTabGroupValidated(group) != 0;
  });
  m_documentActions = std::make_unique<CDocumentUserActions>(*this, doc, *m_fileCommands);
  m_users->SetDocumentActions(m_documentActions.get());
  UpdateTitle();
}

// "name - Varnok Quillon", with "*" after the name while the customisation is modified.
void CMainFrame::UpdateTitle() {
  if (m_pDocument == nullptr) return;
  m_bDocumentModified = m_pDocument->IsModified();
  setWindowTitle(QString::fromStdString(m_pDocument->GetTitle()) +
                 (m_bDocumentModified ? "*" : "") + " - " + QApplication::applicationDisplayName());
  updateActions();
}

void CMainFrame::SwitchMenu(int setId) {
  m_commands->SwitchMenu(setId, GetAccessLevel());
  updateActions();
}

int CMainFrame::GetMenuSet() const { return m_commands->CurrentSet(); }

void CMainFrame::SetViewMenuItems(CViewMenuItems* items) {
  m_commands->SetViewMenuItems(items);
  SwitchMenu(GetMenuSet());
}

bool CMainFrame::IsBusy() const {
  return m_pProgressDlg != nullptr || (m_session && m_session->IsOperationRunning());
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

bool CMainFrame::PostFrameMessage(FrameMessage message, quintptr wParam, qintptr lParam) {
  return platform::qt::PostRegisteredMessage(this, m_messageIds[message], wParam, lParam);
}

bool CMainFrame::event(QEvent* event) {
  if (const auto* message = platform::qt::AsRegisteredMessage(event)) {
    auto it = m_messageHandlers.find(message->Id());
    if (it != m_messageHandlers.end()) {
      it->second(message->WParam(), message->LParam());
      return true;
    }
  }
  return QMainWindow::event(event);
}

void CMainFrame::SetParameterError(bool error) {
  m_bParameterError = error;
  updateActions();
}

void CMainFrame::SetStatusText(const std::string& text) { m_panes->SetMessage(text); }

CProgressDialog* CMainFrame::OpenProgressDialog(
    const std::string& text, bool manual, CProgressDialog::TransferProgress transferProgress) {
  m_pProgressDlg =
      std::make_unique<CProgressDialog>(text, this, manual, std::move(transferProgress));
  updateActions();
  return m_pProgressDlg.get();
}

void CMainFrame::CloseProgressDialog() {
  m_pProgressDlg.reset();
  updateActions();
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

bool CMainFrame::CheckTerminalDisabled(int replyStatus, const std::string& data) {
  if (replyStatus == -1 || data.size() < 2) return false;
  const auto text = TerminalDisabledText(data[0] != 0, data[1] != 0, GetAccessLevel());
  if (!text) return false;
  CMessage::Warning(*text);
  return true;
}

void CMainFrame::RestartPollTimer() { Session().RestartPollTimer(); }

void CMainFrame::NoteCommsInitialised() {
  if (m_bCommsInitialised) return;
  m_bCommsInitialised = true;
  if (m_bWindowShown) PostFrameMessage(ExecuteCmdLine);
}

void CMainFrame::OnValidate() { m_validation->OnValidate(); }
long CMainFrame::OnLevel2ValidationMsg() {
  m_validation->OnLevel2ValidationMsg();
  return 1;
}
void CMainFrame::OnValidateContinue() { m_validation->OnValidateContinue(); }
void CMainFrame::OnValidateIgnore() { m_validation->OnValidateIgnore(); }
void CMainFrame::OnValidateRestart() { m_validation->OnValidateRestart(); }
void CMainFrame::OnStopValidation() { m_validation->OnStopValidation(); }
bool CMainFrame::ValidateSilently(CQmvDoc& doc) { return m_validation->ValidateSilently(doc); }
void CMainFrame::StartCustomisationDownload(CQmvDoc& doc) {
  m_validation->StartCustomisationDownload(doc);
}

CQmvDoc& CMainFrame::SetDownloadDocument(std::unique_ptr<CQmvDoc> doc) {
  if (GetCommsDoc() == m_pDownloadDoc.get()) SetCommsDoc(nullptr);
  m_pDownloadDoc = std::move(doc);
  return *m_pDownloadDoc;
}

long CMainFrame::OnExecuteCmdLineMsg() { return m_users->OnExecuteCmdLine(); }
void CMainFrame::OnLogOff() { m_users->OnLogOff(); }
void CMainFrame::OnChangePassword() { m_users->OnChangePassword(); }
void CMainFrame::OnCreateUser() { m_users->OnCreateUser(); }
void CMainFrame::OnDeleteUser() { m_users->OnDeleteUser(); }
void CMainFrame::ReplaceRootUser(bool atClose) { m_users->ReplaceRootUser(atClose); }

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_bWindowShown) return;
  m_bWindowShown = true;
  if (m_bCommsInitialised) PostFrameMessage(ExecuteCmdLine);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths.push_back(platform::qt::ToProgramText(url.toLocalFile()));
  }
  event->acceptProposedAction();
  m_fileCommands->OnDropFiles(paths);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!IsBusy() && !m_fileCommands->SaveModified()) {
    event->ignore();
    return;
  }
  m_users->OnClose();
  m_pProgressDlg.reset();
  Session().StopPolling();
  StopComms();
  event->accept();
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (m_pProgressDlg) m_pProgressDlg->PlaceBesideMainWindow();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (m_pProgressDlg) m_pProgressDlg->PlaceBesideMainWindow();
}

void CMainFrame::OnSetToDefault() { PostFrameMessage(StatusBarDefaultButton); }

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
