#pragma once
// The form view's commands that write a customisation into the connected radio: Download
// Customisation (the open document) and Download Customisation from File (a file read into a
// separate document, kept here until the next such download). Both show the security-data
// warning for the document to be written (for a file, once it is read) and hand the document to
// the validation's download gate.

#include <functional>
#include <memory>

class CDownloadSteps;
class CFileCommands;
class CQmvApp;
class CQmvDoc;
class CSessionEngine;
class CValidationCommands;
class CustomisationStore;
class FrameWindow;
struct SecuritySelections;

class CViewDownloadCommands {
 public:
  // Runs the "Customisation Download" warning for the document to be written; true for YES (or
  // when it has nothing to list).
  using SecurityWarning = std::function<bool(CustomisationStore& document)>;

  // The warning lists what the security pages ask the download to write; the file is chosen
  // as File Open chooses one.
  CViewDownloadCommands(FrameWindow& frame, CQmvApp& app, CFileCommands& files,
                        CValidationCommands& validation, CDownloadSteps& downloadSteps,
                        CSessionEngine& engine, const SecuritySelections& security);
  ~CViewDownloadCommands();

  // Replaces the warning dialog (tests).
  void SetSecurityWarning(SecurityWarning warning) { m_securityWarning = std::move(warning); }

  void OnDownloadCustomisation();
  // A file that cannot be opened or read is reported and changes nothing; the program goes on.
  void OnDownloadCustomisationFromFile();

 private:
  // Keeps the document loaded for a download from a file alive until the next one replaces it
  // (the download writes it, not owning it, until the engine is idle again).
  CQmvDoc& KeepDownloadDocument(std::unique_ptr<CQmvDoc> doc);
  // The warning for `document`, a question of the download it starts: true for YES.
  bool ConfirmSecurityData(CustomisationStore& document);

  FrameWindow& m_frame;
  CQmvApp& m_app;
  CFileCommands& m_files;
  CValidationCommands& m_validation;
  CDownloadSteps& m_downloadSteps;
  CSessionEngine& m_engine;
  SecurityWarning m_securityWarning;
  std::unique_ptr<CQmvDoc> m_pDownloadDoc;
};
