#pragma once
// The automatic download of the command line (/D): the named customisation file is loaded
// into a store of its own and checked, then written into the connected radio by the
// customisation download from step 22, and the program closes. Every outcome is one entry
// in the report file autorept.txt of the installation directory, for the script that ran it
// (CAutomaticDownloadReport).

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "radio/session/AutomaticDownloadStart.h"

class CAutomaticDownloadReport;
class CDownloadSteps;
class CQmvApp;
class CustomisationStore;
class SessionComms;

class CAutomaticDownload {
 public:
  // `closeProgram` ends the program as File > Exit does.
  CAutomaticDownload(const SessionComms& comms, std::function<void()> closeProgram, CQmvApp& app,
                     CSessionEngine& engine, CDownloadSteps& steps);
  ~CAutomaticDownload();

  // StartAutomaticDownload for the file `path` (a full path).
  void Start(const std::string& path);

  // The program is closing, after the session engine has stopped (which ends a download that
  // runs with what the close left in the radio): a run that has not begun to write ends before
  // anything was written, and no close follows any more.
  void NoteProgramClosed();

 private:
  CAutomaticDownloadReport& Report() const;
  // Tells the user, records the same text when `record` is set, and closes the program. The
  // radio is not addressed from then on, also while the message waits for its OK.
  void Terminate(const std::string& text, bool record);
  void CloseProgram();

  std::function<void()> m_closeProgram;
  CSessionEngine& m_engine;
  // Owns the queued close, so that it does not outlive this object.
  QObject m_context;
  CQmvApp& m_app;
  CDownloadSteps& m_steps;
  CAutomaticDownloadStart m_start;
  // The customisation being downloaded; it lives until the program ends.
  std::unique_ptr<CustomisationStore> m_store;
};
