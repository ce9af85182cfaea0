/*
 * Connects the user and log-on logic to the main window. Commands from the menu and the start-up
 * message arrive at the handlers installed by the constructor, which pass them to UserCommands or
 * RunStartupActions; that logic then calls back into this object for dialogs, message boxes, tab
 * changes and document steps. Log Off spans several of these calls: PrepareLogOff sets
 * m_bLoggingOff, ResetDocumentForUser reads it during the next log-on, and ShowLogOn clears it.
 * ApplyAccessLevel marks start-up as done, which OnClose depends on.
 */
#include "app/FrameUserHost.h"

#include <QAction>

#include "app/AutomaticDownload.h"
#include "app/FrameCommands.h"
#include "app/FrameMessages.h"
#include "app/FrameWindow.h"
#include "app/LogOnDialog.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/TabTable.h"
#include "app/core/CommandIds.h"
#include "app/core/PasswordFile.h"
#include "app/core/ShellSettings.h"
#include "app/core/StartupActions.h"
#include "app/core/UserCommands.h"
#include "app/core/UserNames.h"

#include <algorithm>

// The handlers and the installation level source capture this object, and the frame, the download
// and the application are held by reference.
CFrameUserHost::CFrameUserHost(FrameWindow& frame, FrameMessages& messages,
                               CAutomaticDownload& automaticDownload, CQmvApp& app)
    : m_frame(frame), m_automaticDownload(automaticDownload), m_app(app) {
  messages.SetMessageHandler(FrameMessages::ExecuteCmdLine, [this] { OnExecuteCmdLine(); });
  CFrameCommands& commands = m_frame.Commands();
  commands.SetHandler(cmd::LogOff, [this] { OnLogOff(); });
  commands.SetHandler(cmd::ChangePassword, [this] { OnChangePassword(); });
  commands.SetHandler(cmd::CreateUser, [this] { OnCreateUser(); });
  commands.SetHandler(cmd::DeleteUser, [this] { OnDeleteUser(); });
  // The About box shows the installation's edition; an unreadable file shows "Unknown".
  m_app.SetInstallationLevelSource([this] {
    try {
      return PasswordFile().GetInstallationLevel();
    } catch (const CPwdFileError&) {
      return 0;
    }
  });
}

CFrameUserHost::~CFrameUserHost() {
  // The source set by the constructor captures this object, so it is replaced by one that needs
  // nothing before the object goes. The application must therefore still exist here.
  m_app.SetInstallationLevelSource([] { return 0; });
}

void CFrameUserHost::SetDocumentActions(UserDocumentActions* actions) { m_documents = actions; }

UserDocumentActions& CFrameUserHost::Documents() {
  if (m_documents) return *m_documents;
  return m_noDocument;
}

void CFrameUserHost::UsePasswordFile(std::unique_ptr<CPasswordFile> file) {
  // The file used until now is destroyed, and references obtained earlier from PasswordFile() end
  // with it. After a null, the next PasswordFile() call makes the default file again.
  m_passwordFile = std::move(file);
}

// Made on first use, so that it follows the settings read at start-up.
CPasswordFile& CFrameUserHost::PasswordFile() {
  if (!m_passwordFile)
    m_passwordFile = std::make_unique<CPasswordFile>(m_app.GetSettings().GetInstallationDir());
  return *m_passwordFile;
}

// Built afresh for each command, so that it works on the password file and log-on in use at that
// moment and not on ones from start-up.
UserCommands CFrameUserHost::Commands() {
  return UserCommands(PasswordFile(), m_app.GetLogon(), *this);
}

void CFrameUserHost::OnExecuteCmdLine() {
  const CCommandLineParser& commandLine = m_app.GetCommandLine();
  CommandLineRequest request;
  request.alignment = commandLine.IsAlignFlagSet();
  request.automaticDownload = commandLine.IsDownloadFlagSet();
  // A name that cannot be turned into a full path is cleared, so start-up goes on as if no file
  // had been given. An empty name skips the path building.
  if (!commandLine.GetFileName().empty() &&
      !commandLine.BuildFullPath(commandLine.GetFileName(), request.fileName))
    request.fileName.clear();
  RunStartupActions(request, PasswordFile(), m_app.GetLogon(), *this);
}

// /A: the alignment tool's Open Session, once the start-up actions are over. False when no
// alignment tool is installed on the frame.
bool CFrameUserHost::OpenAlignmentSession() {
  if (!m_frame.Commands().HasHandler(cmd::OpenAlignSession)) return false;
  m_frame.SwitchMenu(menuset::Alignment);
  // Queued, so the command is triggered only when control is back in the event loop. The call
  // captures the frame and not this host, and it is dropped if the window is destroyed before.
  QMetaObject::invokeMethod(
      &m_frame.Window(),
      [frame = &m_frame] { frame->Commands().Action(cmd::OpenAlignSession)->trigger(); },
      Qt::QueuedConnection);
  return true;
}

void CFrameUserHost::OnLogOff() { Commands().LogOff(); }
void CFrameUserHost::OnChangePassword() { Commands().ChangePassword(); }
void CFrameUserHost::OnCreateUser() { Commands().CreateUser(); }
void CFrameUserHost::OnDeleteUser() { Commands().DeleteUser(); }
void CFrameUserHost::ReplaceRootUser(bool atClose) { Commands().ReplaceRootUser(atClose); }

void CFrameUserHost::OnClose() {
  if (m_bStarted) Commands().ReplaceRootUserAtClose();
}

void CFrameUserHost::ShowSaveAsUser(const CSaveAsUserDialog::Save& save) {
  const CLogonInfo& user = m_app.GetLogon();
  std::vector<std::string> names;
  try {
    // A password file that cannot be read ends the flow with a warning, before a dialog is made.
    PasswordFile().ListUsers(names, user.accessLevel, user.name);
  } catch (const CPwdFileError& error) {
    Warning(error.Message());
    return;
  }
  // A name from an older file that would not make a plain file name is not offered.
  std::erase_if(names,
                [](const std::string& name) { return !usernames::DefaultCustomisationFile(name); });
  std::sort(names.begin(), names.end());
  CSaveAsUserDialog dialog(names, *this, save, &m_frame.Window());
  operation_box::Exec(dialog);
}

void CFrameUserHost::Info(const std::string& text) { CMessage::Info(text); }
void CFrameUserHost::Warning(const std::string& text) { CMessage::Warning(text); }
void CFrameUserHost::Critical(const std::string& text) { CMessage::Critical(text); }
bool CFrameUserHost::AskOkCancel(const std::string& text) {
  return CMessage::Info(text, mb::OKCANCEL) == IDOK;
}

bool CFrameUserHost::ShowLogOn() {
  CLogOnDialog dialog(
      PasswordFile(), m_app.GetLogon(), *this, [this] { ResetDocumentForUser(); },
      &m_frame.Window());
  const bool loggedOn = operation_box::Exec(dialog) == QDialog::Accepted;
  // Cleared only after the dialog has ended, because ResetDocumentForUser, called from within it,
  // still needs to know that a Log Off led here. It is cleared after a cancelled log-on as well.
  m_bLoggingOff = false;
  return loggedOn;
}

// The log-on's own step: a fresh customisation for the new user, shown from its General tab.
void CFrameUserHost::ResetDocumentForUser() {
  const CLogonInfo& user = m_app.GetLogon();
  std::string userCustomisation;
  // Only a named user of level 0 gets a customisation of their own. For other levels, or a name
  // that gives no usable file name, the path stays empty.
  if (user.accessLevel == 0 && !user.name.empty()) {
    if (const auto file = usernames::DefaultCustomisationFile(user.name))
      m_app.GetCommandLine().BuildFullPath(*file, userCustomisation);
  }
  CQMVFormView& view = *m_frame.GetFormView();
  // No tab is selected while the customisation is exchanged, so no page stands on the old one;
  // General is selected once the new one is in place.
  view.SelectTab(kNoTab, false, true);
  Documents().ResetForUser(userCustomisation, m_bLoggingOff);
  view.SelectTab(kGeneralTab, false, true);
}

// Goes through the window's close event, so the close handler still has its say.
void CFrameUserHost::ShutDown() { m_frame.Window().close(); }

bool CFrameUserHost::RunAutomaticDownload() {
  m_automaticDownload.Start(m_app.GetCommandLine().GetFileName());
  return true;
}

void CFrameUserHost::EndAutomaticDownload(const std::string& report) {
  m_app.AutomaticDownloadReport().End(report);
}

void CFrameUserHost::ApplyAccessLevel() {
  // From here on, closing the window also looks at "root". The document is given the access level
  // before the tab is refreshed, so that the page is refreshed under the new level.
  m_bStarted = true;
  m_frame.SwitchMenu(menuset::Normal);
  Documents().SetStoreAccessLevel(m_app.GetAccessLevel());
  m_frame.GetFormView()->RefreshTab();
}

void CFrameUserHost::OpenCommandLineFile(const std::string& fileName) {
  Documents().OpenCommandLineFile(fileName);
}

// The shown tabs check their values on the way to General; then a modified customisation is
// saved or given up before the next user's customisation replaces it. A tab that may not be
// left, or a customisation that may not be replaced, ends Log Off there.
bool CFrameUserHost::PrepareLogOff() {
  CQMVFormView& view = *m_frame.GetFormView();
  // Going by way of Battery means that a tab is left whichever one is shown: from General the
  // first step leaves General, and from Battery the second leaves Battery. The first refusal stops
  // the chain, so the document is not asked after a tab has refused.
  if (!view.SelectTab(kBatteryTab, true, true) || !view.SelectTab(kGeneralTab, true, true) ||
      !Documents().MayReplaceForLogOff())
    return false;
  // Set only when nothing has refused, so an abandoned Log Off leaves the flag as it was.
  m_bLoggingOff = true;
  return true;
}

void CFrameUserHost::ShowNoTab() {
  m_frame.GetFormView()->SelectTab(kNoTab, false, true);
  // The enabling rules are applied after the tab has gone, so that they see the view without a
  // page.
  m_frame.updateActions();
}

void CFrameUserHost::ReloadAfterLogOn() { ApplyAccessLevel(); }

std::optional<NewUserEntry> CFrameUserHost::ShowCreateUser(int currentLevel, bool fixedLevel) {
  CCreateUserDialog dialog(currentLevel, fixedLevel, *this, &m_frame.Window());
  if (operation_box::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  // The entry is copied before the dialog's password is wiped; the other way round the caller
  // would receive the wiped one. A cancelled dialog gives nullopt, which is distinct from an entry
  // with empty fields.
  std::optional<NewUserEntry> entry = dialog.Entry();
  pwdhash::Wipe(dialog.Entry().password);
  return entry;
}

std::optional<std::string> CFrameUserHost::ShowConfirmPassword(const std::string& kind) {
  CConfirmPasswordDialog dialog(kind, *this, &m_frame.Window());
  if (operation_box::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  // Copied first and wiped second, as in ShowCreateUser; the returned copy belongs to the caller.
  std::optional<std::string> password = dialog.Password();
  pwdhash::Wipe(dialog.Password());
  return password;
}

std::optional<PasswordChangeEntry> CFrameUserHost::ShowChangePassword() {
  CChangePasswordDialog dialog(*this, &m_frame.Window());
  if (operation_box::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  std::optional<PasswordChangeEntry> entry = dialog.Entry();
  // The entry holds two passwords, the existing one and its replacement, and the dialog's copies
  // of both are wiped.
  pwdhash::Wipe(dialog.Entry().existing);
  pwdhash::Wipe(dialog.Entry().replacement);
  return entry;
}

std::optional<std::string> CFrameUserHost::ShowDeleteUser(
    const std::vector<std::string>& sortedNames, const std::string& currentName) {
  CDeleteUserDialog dialog(sortedNames, currentName, *this, &m_frame.Window());
  if (operation_box::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

void CFrameUserHost::StartSaveAsUser() { Documents().StartSaveAsUser(); }
