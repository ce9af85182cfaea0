#pragma once
// The main frame's side of users and log-on: runs the start-up decision when
// "TrelmaExecuteCmdLine" arrives, the User menu commands and the replacement of "root" at
// closing, and answers the user logic with the frame's message boxes, dialogs and view.
// The open customisation is reached through UserDocumentActions.

#include "app/UserDialogs.h"
#include "app/UserDocumentActions.h"
#include "app/core/UserHost.h"

#include <memory>
#include <string>

class CAutomaticDownload;
class CPasswordFile;
class CQmvApp;
class FrameMessages;
class FrameWindow;
class UserCommands;

class CFrameUserHost : public UserHost {
 public:
  // Installs the frame's handlers of "TrelmaExecuteCmdLine" and the User menu commands. The
  // command line's /D runs `automaticDownload`.
  CFrameUserHost(FrameWindow& frame, FrameMessages& messages, CAutomaticDownload& automaticDownload,
                 CQmvApp& app);
  ~CFrameUserHost() override;

  // The document's side; null returns to CNoDocumentActions. Not owned.
  void SetDocumentActions(UserDocumentActions* actions);
  // The password file in use; by default user.dat in the installation directory.
  void UsePasswordFile(std::unique_ptr<CPasswordFile> file);
  CPasswordFile& PasswordFile();

  void OnExecuteCmdLine();
  void OnLogOff();
  void OnChangePassword();
  void OnCreateUser();
  void OnDeleteUser();
  void ReplaceRootUser(bool atClose);
  // The close handler's step after the customisation was saved or discarded.
  void OnClose();

  // The Save As User dialog of the document's Save As User flow: Quick Access users up to the
  // current level, other than the current user; `save` gets "<name>.cst".
  void ShowSaveAsUser(const CSaveAsUserDialog::Save& save);

  // UserMessages
  void Info(const std::string& text) override;
  void Warning(const std::string& text) override;
  void Critical(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;

  // UserHost
  bool ShowLogOn() override;
  void ShutDown() override;
  void ApplyAccessLevel() override;
  bool RunAutomaticDownload() override;
  bool OpenAlignmentSession() override;
  void OpenCommandLineFile(const std::string& fileName) override;
  void EndAutomaticDownload(const std::string& report) override;
  bool PrepareLogOff() override;
  void ShowNoTab() override;
  void ReloadAfterLogOn() override;
  std::optional<NewUserEntry> ShowCreateUser(int currentLevel, bool fixedLevel) override;
  std::optional<std::string> ShowConfirmPassword(const std::string& kind) override;
  std::optional<PasswordChangeEntry> ShowChangePassword() override;
  std::optional<std::string> ShowDeleteUser(const std::vector<std::string>& sortedNames,
                                            const std::string& currentName) override;
  void StartSaveAsUser() override;

 private:
  UserCommands Commands();
  UserDocumentActions& Documents();
  void ResetDocumentForUser();

  FrameWindow& m_frame;
  CAutomaticDownload& m_automaticDownload;
  CQmvApp& m_app;
  std::unique_ptr<CPasswordFile> m_passwordFile;
  CNoDocumentActions m_noDocument;
  UserDocumentActions* m_documents = nullptr;
  // Whether start-up got as far as a user (or the Engineering level without log-on); until
  // then closing does not look at "root".
  bool m_bStarted = false;
  // Set between Log Off's preparation and the next log-on.
  bool m_bLoggingOff = false;
};
