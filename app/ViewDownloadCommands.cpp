#include "app/ViewDownloadCommands.h"

#include <fstream>
#include <memory>

#include "app/CustomisationDownloadDialog.h"
#include "app/FileCommands.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"

CViewDownloadCommands::CViewDownloadCommands(CMainFrame& frame, CQmvApp& app)
    : m_frame(frame), m_app(app) {
  m_securityWarning = [this] {
    CCustomisationDownloadDialog dialog(m_frame.Security(), &m_frame);
    return dialog.exec() == QDialog::Accepted;
  };
}

void CViewDownloadCommands::OnDownloadCustomisation() {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr || !m_securityWarning()) return;
  m_frame.StartCustomisationDownload(*doc);
}

// The file is read into a document of its own, reset to the rule defaults first, so that the
// open customisation stays as it is. A file that fails to load is reported instead of ending
// the program.
void CViewDownloadCommands::OnDownloadCustomisationFromFile() {
  if (!m_securityWarning()) return;
  const std::string path = m_frame.FileCommands().ChooseFileToOpen();
  if (path.empty()) return;
  if (!std::ifstream(path, std::ios::binary)) {
    CMessage::Critical("Can't open file for download");
    return;
  }
  std::unique_ptr<CQmvDoc> doc;
  try {
    doc = std::make_unique<CQmvDoc>(m_app.GetRuleFilePath(), m_app.GetAccessLevel(),
                                    m_app.GetFileAccess());
    doc->SetDefaults();
    doc->SerializeStore(path);
  } catch (const std::exception& error) {  // CRulesError among them
    CMessage::Critical(std::string(CQmvDoc::kCorruptedFile) + "\n\n" + error.what());
    return;
  } catch (const std::string& text) {
    CMessage::Critical(std::string(CQmvDoc::kCorruptedFile) + "\n\n" + text);
    return;
  }
  CQmvDoc& loaded = m_frame.SetDownloadDocument(std::move(doc));
  m_app.m_bDownloadFromFile = true;
  m_frame.StartCustomisationDownload(loaded);
}
