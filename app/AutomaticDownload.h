#pragma once
// The automatic download of the command line (/D): the named customisation file is loaded
// into a store of its own and checked, then written into the connected radio by the
// customisation download from step 22, and the program closes. Every outcome is one entry
// in the report file autorept.txt of the installation directory, for the script that ran it.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "radio/session/AutomaticDownloadStart.h"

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

  // m_strReportFile: the installation directory's autorept.txt.
  const std::string& ReportFile() const { return m_strReportFile; }
  void SetReportFile(const std::string& path) { m_strReportFile = path; }

  // StartAutomaticDownload for the file `path` (a full path).
  void Start(const std::string& path);

  // Replaces the file's content with `text` and one line end; false when it failed.
  static bool WriteAutoReport(const std::string& path, const std::string& text);
  // Removes the report of an earlier run from `installationDir`; false when it is still there.
  static bool RemoveReport(const std::string& installationDir);

 private:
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
  std::string m_strReportFile;
  // The customisation being downloaded; it lives until the program ends.
  std::unique_ptr<CustomisationStore> m_store;
};
