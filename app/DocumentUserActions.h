#pragma once
// The document's side of log-on, Log Off and the user commands: the file commands and the
// radio-assisted saves act on the open customisation for the frame's user host.

#include <optional>
#include <string>

#include "app/UserDocumentActions.h"

class CFileCommands;
class CFrameUserHost;
class CQmvDoc;
class CServiceSteps;

class CDocumentUserActions : public UserDocumentActions {
 public:
  // Registers the Save, Save As and Save As User steps' actions with the session's steps.
  CDocumentUserActions(CServiceSteps& steps, CFrameUserHost& users, CQmvDoc& doc,
                       CFileCommands& files);

  bool MayReplaceForLogOff() override;
  void ResetForUser(const std::string& userCustomisation, bool afterLogOff) override;
  void SetStoreAccessLevel(int accessLevel) override;
  void OpenCommandLineFile(const std::string& path) override;
  void StartSaveAsUser() override;

 private:
  // Save As User: the customisation saved as "<name>.cst" in the installation directory.
  void SaveAsUser(const std::string& hardwareCode);
  // The code a save stamps: the radio's, or without a radio the document's own.
  std::string CodeToSave(const std::optional<std::string>& radioCode);

  CServiceSteps& m_steps;
  CFrameUserHost& m_users;
  CQmvDoc& m_doc;
  CFileCommands& m_files;
};
