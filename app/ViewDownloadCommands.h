#pragma once
// The form view's commands that write a customisation into the connected radio: Download
// Customisation (the open document) and Download Customisation from File (a file read into a
// separate document, which the frame keeps until the next such download). Both show the
// security-data warning first and hand the document to the frame's download gate.

#include <functional>

class CMainFrame;
class CQmvApp;

class CViewDownloadCommands {
 public:
  // Runs the "Customisation Download" warning; true for YES (or when it has nothing to list).
  using SecurityWarning = std::function<bool()>;

  CViewDownloadCommands(CMainFrame& frame, CQmvApp& app);

  // Replaces the warning dialog (tests).
  void SetSecurityWarning(SecurityWarning warning) { m_securityWarning = std::move(warning); }

  void OnDownloadCustomisation();
  // A file that cannot be opened or read is reported and changes nothing; the program goes on.
  void OnDownloadCustomisationFromFile();

 private:
  CMainFrame& m_frame;
  CQmvApp& m_app;
  SecurityWarning m_securityWarning;
};
