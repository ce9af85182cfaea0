#pragma once
// The radio session of the main window, wired in one place: the comms host with the comms
// thread, the session engine, the operations that add their steps to it (upload, download,
// parameter-list checks, saves and other service steps, the automatic download, key material
// and the security update) and the frame's side of them (its session and download hosts, its
// parameter-list questions). The frame owns one; the operations see the frame only through
// the hosts given here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameSessionSides.h"

class CAutomaticDownload;
class CCommsHost;
class CCustomisationUpload;
class CDownloadSteps;
class CFileCommands;
class CFrameDownloadHost;
class CFrameKeyCommands;
class CFrameParameterListQuestions;
class CFrameProgress;
class CFrameRadioDialogs;
class CFrameSessionHost;
class CParameterListSteps;
class CQmvApp;
class CServiceSteps;
class CSessionEngine;
class CSessionTextMapping;
class CSoftwareDownloadCommands;
class CUploadSteps;
class CFrameSession {
 public:
  CFrameSession(const FrameSessionSides& frame, CQmvApp& app, CFileCommands& files);
  ~CFrameSession();

  CFrameSessionHost& Host() const { return *m_sessionHost; }
  // The frame's progress dialog, which the operations show while they run.
  CFrameProgress& Progress() const { return m_progress; }
  CCommsHost& Comms() const { return *m_comms; }
  CSessionEngine& Engine() const { return *m_engine; }
  CServiceSteps& ServiceSteps() const { return *m_serviceSteps; }
  const CSessionTextMapping& TextMapping() const { return *m_textMapping; }
  // File > Upload Customisation: reads the connected radio's customisation into the document.
  CCustomisationUpload& Upload() const { return *m_upload; }
  // The customisation download and the document it writes.
  CDownloadSteps& DownloadSteps() const { return *m_downloadSteps; }
  // The command line's /D: downloads the named file unattended, then closes the program.
  CAutomaticDownload& AutomaticDownload() const { return *m_automaticDownload; }
  // Quick SSCK delivery and the security pages' requests to write security data or one key.
  CFrameKeyCommands& KeyCommands() const { return *m_keyCommands; }
  // Environment, Radio Information and the debug terminal.
  CFrameRadioDialogs& RadioDialogs() const { return *m_radioDialogs; }
  CSoftwareDownloadCommands& SoftwareCommands() const { return *m_softwareCommands; }
  // A radio operation runs: a step other than idle is under way or awaits its reply, with or
  // without a progress dialog. The presence poll does not count: it runs only while idle and
  // its reply always comes back to the frame.
  bool IsOperationRunning() const;
  // The session rests: no operation, reading of the radio or presence check is under way or
  // about to run, no dialog takes the replies, and the link is up and idle.
  bool Rests() const;
  // `listener` is called after every step of the engine and every change of the link.
  void AddEventListener(std::function<void()> listener);
  // Shows or hides the SCK key material of the active document as the radio's read of 6001
  // found it, and rebuilds the page shown.
  void SetSsckMaterialVisible(bool visible);

 private:
  void NoteEvent();

  FrameWindow& m_window;
  CFrameProgress& m_progress;
  std::unique_ptr<CFrameSessionHost> m_sessionHost;
  std::unique_ptr<CSessionEngine> m_engine;
  std::unique_ptr<CCommsHost> m_comms;
  std::unique_ptr<CServiceSteps> m_serviceSteps;
  std::unique_ptr<CSessionTextMapping> m_textMapping;
  std::unique_ptr<CFrameParameterListQuestions> m_parameterListQuestions;
  std::unique_ptr<CUploadSteps> m_uploadSteps;
  std::unique_ptr<CCustomisationUpload> m_upload;
  std::unique_ptr<CParameterListSteps> m_parameterListSteps;
  std::unique_ptr<CFrameDownloadHost> m_downloadHost;
  std::unique_ptr<CDownloadSteps> m_downloadSteps;
  std::unique_ptr<CAutomaticDownload> m_automaticDownload;
  std::unique_ptr<CFrameKeyCommands> m_keyCommands;
  std::unique_ptr<CFrameRadioDialogs> m_radioDialogs;
  std::unique_ptr<CSoftwareDownloadCommands> m_softwareCommands;
  std::vector<std::function<void()>> m_eventListeners;
};
