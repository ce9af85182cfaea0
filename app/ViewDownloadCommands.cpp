/*
 * Starts a customisation download from the open document or from a file. Both ways ask for the
 * security confirmation first and then hand the document to the validation commands, which decide
 * whether the session starts. A document read from a file is owned here, because the download
 * steps keep only a pointer to it.
 */
#include "app/ViewDownloadCommands.h"

#include <memory>

#include "app/CustomisationDownloadDialog.h"
#include "app/FileCommands.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/ValidationCommands.h"
#include "platform/FileReading.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/DownloadWrites.h"
#include "radio/session/SessionEngine.h"

CViewDownloadCommands::CViewDownloadCommands(FrameWindow& frame, CQmvApp& app, CFileCommands& files,
                                             CValidationCommands& validation,
                                             CDownloadSteps& downloadSteps, CSessionEngine& engine,
                                             const SecuritySelections& security)
    : m_frame(frame),
      m_app(app),
      m_files(files),
      m_validation(validation),
      m_downloadSteps(downloadSteps),
      m_engine(engine) {
  // The lambda keeps `this` and a reference to `security`, so the selections must outlive this
  // object.
  m_securityWarning = [this, &security](CustomisationStore& document) {
    CCustomisationDownloadDialog dialog(security, download::WrittenSckEntries(document, security),
                                        &m_frame.Window());
    return operation_box::Exec(dialog) == QDialog::Accepted;
  };
}

// Defined here, where QmvDoc.h is included, because deleting m_pDownloadDoc needs the complete
// CQmvDoc.
CViewDownloadCommands::~CViewDownloadCommands() = default;

void CViewDownloadCommands::OnDownloadCustomisation() {
  CQmvDoc* doc = m_frame.GetDocument();
  if (doc == nullptr || !ConfirmSecurityData(*doc)) return;
  m_validation.StartCustomisationDownload(*doc);
}

// The file is read into a document of its own, reset to the rule defaults first, so that the
// open customisation stays as it is. A file that fails to load is reported instead of ending
// the program. The warning follows the read, as it lists what this customisation writes.
void CViewDownloadCommands::OnDownloadCustomisationFromFile() {
  const std::string path = m_files.ChooseFileToOpen();
  if (path.empty()) return;
  if (const std::error_code error = platform::CheckFileReadable(path)) {
    CMessage::Critical(platform::IsNotAFile(error) ? platform::DescribeReadFailure(path, error)
                                                   : "Can't open file for download");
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
    // A thrown std::string is not a std::exception, so it needs this handler of its own.
    CMessage::Critical(std::string(CQmvDoc::kCorruptedFile) + "\n\n" + text);
    return;
  }
  if (!ConfirmSecurityData(*doc)) return;
  CQmvDoc& loaded = KeepDownloadDocument(std::move(doc));
  // Set only after the confirmation and before the start, since the validation commands clear it
  // again when the download is refused.
  m_app.m_bDownloadFromFile = true;
  m_validation.StartCustomisationDownload(loaded);
}

bool CViewDownloadCommands::ConfirmSecurityData(CustomisationStore& document) {
  // An empty result means the question lost its validity, as when the link changed while it was
  // open; it counts as a refusal.
  return m_engine.BeforeStart([&] { return m_securityWarning(document); }).value_or(false);
}

// Detaches the download steps from the previous file's document before the assignment destroys it;
// a pointer to another document is left alone. The returned reference holds until the next call.
CQmvDoc& CViewDownloadCommands::KeepDownloadDocument(std::unique_ptr<CQmvDoc> doc) {
  if (m_downloadSteps.CommsDocument() == m_pDownloadDoc.get())
    m_downloadSteps.SetCommsDocument(nullptr);
  m_pDownloadDoc = std::move(doc);
  return *m_pDownloadDoc;
}
