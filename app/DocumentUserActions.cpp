/*
 * Ties the user commands to the file commands and to saves that may first ask the radio for its
 * code. The constructor registers three save actions; when a step runs one, CodeToSave settles the
 * hardware code and the matching save follows. Replacing the document needs a consent object,
 * which is obtained first and passed along to the call that replaces it.
 */
#include "app/DocumentUserActions.h"

#include "app/FileCommands.h"
#include "app/FrameUserHost.h"
#include "app/Message.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/core/SavedLetters.h"
#include "app/core/ShellSettings.h"
#include "radio/session/ServiceSteps.h"

CDocumentUserActions::CDocumentUserActions(CServiceSteps& steps, CFrameUserHost& users,
                                           CQmvDoc& doc, CFileCommands& files)
    : m_steps(steps), m_users(users), m_doc(doc), m_files(files) {
  using RadioCode = std::optional<std::string>;
  // The actions capture this object, so the steps must not run them once it is gone.
  steps.SetSaveAction(CServiceSteps::Save,
                      [this](const RadioCode& code) { m_files.DoFileSave(CodeToSave(code)); });
  steps.SetSaveAction(CServiceSteps::SaveAs,
                      [this](const RadioCode& code) { m_files.DoFileSaveAs(CodeToSave(code)); });
  steps.SetSaveAction(CServiceSteps::SaveAsUser,
                      [this](const RadioCode& code) { SaveAsUser(CodeToSave(code)); });
}

std::string CDocumentUserActions::CodeToSave(const std::optional<std::string>& radioCode) {
  return radioCode ? *radioCode : m_doc.GetHardwareCode();
}

bool CDocumentUserActions::MayReplaceForLogOff() { return m_files.HoldLeaveForNextUser(); }

void CDocumentUserActions::ResetForUser(const std::string& userCustomisation, bool afterLogOff) {
  const std::optional<ReplaceConsent> consent = m_files.TakeHeldLeaveOrAsk();
  if (!consent) return;
  // Only NotCopied goes on to the line below; with every other result the work ends here.
  if (m_files.LoadTemplate(m_files.BlankTemplatePath(), *consent, userCustomisation) !=
      CFileCommands::TemplateLoad::NotCopied)
    return;
  if (afterLogOff) m_doc.OnNewDocument(*consent);
}

void CDocumentUserActions::SetStoreAccessLevel(int accessLevel) {
  m_doc.SetAccessLevel(accessLevel);
}

void CDocumentUserActions::OpenCommandLineFile(const std::string& path) {
  if (const std::optional<ReplaceConsent> consent = m_files.MayReplaceCustomisation())
    m_files.OpenDocumentFile(path, *consent);
}

void CDocumentUserActions::StartSaveAsUser() { m_steps.StartSave(CServiceSteps::SaveAsUser); }

void CDocumentUserActions::SaveAsUser(const std::string& hardwareCode) {
  // Checked before the user is asked for a file name, so a refused save opens no further window.
  if (const std::string refusal = LettersTheUsersFileLoses(m_doc); !refusal.empty()) {
    CMessage::Warning(refusal);
    return;
  }
  // The code is captured by value, since the callback may run after the reference parameter has
  // ended.
  m_users.ShowSaveAsUser([this, hardwareCode](const std::string& fileName) {
    m_doc.SetHardwareCode(hardwareCode, true);
    // Directory and name are joined as they stand, so the directory setting must end in a
    // separator. The code is set beforehand so that the save includes it.
    m_doc.OnSaveDocument(QmvApp()->GetSettings().GetInstallationDir() + fileName);
  });
}
