#pragma once
// The automatic download of the command line (/D): the named customisation file is loaded
// into a store of its own and checked, then written into the connected radio by the
// customisation download from step 22, and the program closes. Every outcome is one entry
// in the report file autorept.txt of the installation directory, for the script that ran it.

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>
#include <string>

class CDownloadSteps;
class CQmvApp;
class LinkStateAccess;
class CSessionEngine;
class CustomisationStore;

class CAutomaticDownload {
 public:
  // `closeProgram` ends the program as File > Exit does.
  CAutomaticDownload(LinkStateAccess& link, std::function<void()> closeProgram, CQmvApp& app,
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
  // Tells the user, records the same text and closes the program.
  void Terminate(const std::string& text);
  // Starts the download once the link is up (at start-up the port may still be setting it up)
  // and the engine has finished what it was doing (the reading of the radio after link-up).
  void BeginWhenIdle();
  void CloseProgram();

  LinkStateAccess& m_link;
  std::function<void()> m_closeProgram;
  // Owns the waits and the queued close, so that none outlives this object.
  QObject m_context;
  CQmvApp& m_app;
  CSessionEngine& m_engine;
  CDownloadSteps& m_steps;
  std::string m_strReportFile;
  QElapsedTimer m_linkWait;
  // The customisation being downloaded; it lives until the program ends.
  std::unique_ptr<CustomisationStore> m_store;
};
