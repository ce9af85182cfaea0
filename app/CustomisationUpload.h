#pragma once
// Reading a radio's customisation into the open document, as the main frame starts it: the
// save prompt, the fresh copy of the blank template the values are read into, and the upload
// steps. The document as it stood before the upload is kept in memory until the upload ends,
// so that a radio reply that refuses the upload (truncated or garbled data, a size mismatch)
// leaves the user's customisation as it was.

#include <memory>
#include <string>

class CDocumentSnapshot;
class CFileCommands;
class CQmvApp;
class CSessionEngine;
class CUploadSteps;
class LinkStateAccess;
class ReplaceConsent;
class SessionHost;

class CCustomisationUpload {
 public:
  CCustomisationUpload(CQmvApp& app, LinkStateAccess& link, CFileCommands& files, SessionHost& host,
                       CUploadSteps& steps);
  ~CCustomisationUpload();

  // Prepares the document and starts the upload; false (and nothing is sent) when the open
  // customisation may not be replaced (Cancel, a failed save, a cancelled Save As).
  bool Start();

 private:
  // Replaces the document by the blank template's working copy, or resets it to the rule
  // defaults when the installation has no template.
  void OpenBlankTemplate(const ReplaceConsent& consent);
  void RestoreSnapshot();

  CQmvApp& m_app;
  LinkStateAccess& m_link;
  CFileCommands& m_files;
  SessionHost& m_host;
  CUploadSteps& m_steps;
  std::unique_ptr<CDocumentSnapshot> m_snapshot;
};
