#pragma once
// The program's main window: menus and tool bar of the current set, the form view with the
// open customisation, the status panes, the six registered messages and the two-second poll
// timer. Each concern lives in a class of its own that the frame owns; the frame keeps the
// state the enabling rules read and applies them in updateActions() after every change.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/AlignmentValues.h"
#include "app/FormViewHost.h"
#include "app/ProgressDialog.h"
#include "app/core/CommandRules.h"
#include "radio/session/SecuritySelections.h"

class CAutomaticDownload;
class CCommsHost;
class CDownloadSteps;
class CustomisationStore;
class CDocumentUserActions;
class CViewMenuItems;
class CFileCommands;
class CFrameCommands;
class CFrameKeyCommands;
class CFrameSession;
class CServiceSteps;
class CValidationCommands;
class CViewDownloadCommands;
class CSessionEngine;
class CSessionTextMapping;
class CFrameStatusPanes;
class CFrameUserHost;
class CProgressDialog;
class CQMVFormView;
class CQmvApp;
class CQmvDoc;

class CMainFrame : public QMainWindow, public CFormViewHost {
  Q_OBJECT
 public:
  // The registered messages of the frame, in the order they are registered.
  enum FrameMessage {
    CommsControl,
    StatusBarDefaultButton,
    InitComms,
    ExecuteCmdLine,
    StartCommsSession,
    Level2Validation,
    FrameMessageCount
  };
  using MessageHandler = std::function<long(quintptr wParam, qintptr lParam)>;

  // Builds the window; a failure throws a text that ends the program at start-up.
  explicit CMainFrame(CQmvApp& app);
  ~CMainFrame() override;

  // Shows the menus and tool bar of set 128, 195 or 196.
  void SwitchMenu(int setId);
  int GetMenuSet() const;
  // The page commands the editing layer adds to the View menu; null removes them.
  void SetViewMenuItems(CViewMenuItems* items);

  // Applies the enabling rules and the status panes to the current state.
  void updateActions();
  FrameState CurrentState() const;

  CQMVFormView* GetFormView() const { return m_pView; }
  // The open customisation; null until start-up has made it.
  CQmvDoc* GetDocument() const { return m_pDocument; }
  CFileCommands& FileCommands() const { return *m_fileCommands; }
  // Shows `doc` in the view (its tab-group flags in the captions, its name in the title) and
  // hands it to the user host.
  void AttachDocument(CQmvDoc& doc);
  CFrameCommands& Commands() const { return *m_commands; }
  CFrameStatusPanes& StatusPanes() const { return *m_panes; }
  // Log-on, the User menu and the root replacement.
  CFrameUserHost& Users() const { return *m_users; }

  // Registered messages: their numbers, and the handler each part installs for its own.
  int MessageId(FrameMessage message) const { return m_messageIds[message]; }
  void SetMessageHandler(FrameMessage message, MessageHandler handler);
  bool PostFrameMessage(FrameMessage message, quintptr wParam = 0, qintptr lParam = 0);

  // CFormViewHost
  // A progress dialog is open or a radio operation runs (some run without a dialog).
  bool IsBusy() const override;
  int GetAccessLevel() const override;
  void SetParameterError(bool error) override;
  void SetStatusText(const std::string& text) override;
  bool HasParameterError() const { return m_bParameterError; }

  // The progress dialog of the running operation; its existence makes the program busy.
  CProgressDialog* OpenProgressDialog(const std::string& text, bool manual,
                                      CProgressDialog::TransferProgress transferProgress = {});
  void CloseProgressDialog();
  CProgressDialog* GetProgressDialog() const { return m_pProgressDlg.get(); }
  void GetFrameRect(QRect& rect) const { rect = frameGeometry(); }

  // The client link state (LINK_CLOSED .. LINK_BUSY). A change between a connected and a
  // disconnected radio rebuilds the shown page once.
  void SetLinkState(int state);
  int GetLinkState() const { return m_nLinkState; }
  // Sets the link state for one file operation without rebuilding the shown page.
  void SetLinkStateQuietly(int state) { m_nLinkState = state; }
  bool IsLinkWasUp() const { return m_bLinkWasUp; }
  void SetPortText(const std::string& port);

  void SetDocumentModified(bool modified);
  bool IsShowLegacy() const { return m_bShowLegacy; }
  void SetAlignmentFlag(int commandId, bool enabled);

  // Every reply restarts the wait of the session engine's presence check.
  void RestartPollTimer();
  // The link's first initialisation is complete: the command-line action may run once the
  // window has been shown.
  void NoteCommsInitialised();

  // Full validation on command and before a download, carried out by Validation().
  CValidationCommands& Validation() const { return *m_validation; }
  void OnValidate();
  long OnLevel2ValidationMsg();
  void OnValidateContinue();
  void OnValidateIgnore();
  void OnValidateRestart();
  void OnStopValidation();
  bool ValidateSilently(CQmvDoc& doc);
  void StartCustomisationDownload(CQmvDoc& doc);

  // The form view's Download Customisation and Download Customisation from File.
  CViewDownloadCommands& DownloadCommands() const { return *m_downloadCommands; }

  // Keeps the document loaded for a download from a file alive until the next one replaces it.
  CQmvDoc& SetDownloadDocument(std::unique_ptr<CQmvDoc> doc);

  // The user side's handlers, carried out by Users().
  long OnExecuteCmdLineMsg();
  void OnLogOff();
  void OnChangePassword();
  void OnCreateUser();
  void OnDeleteUser();
  void ReplaceRootUser(bool atClose);

  // The values the alignment tool keeps between its dialogs.
  CAlignmentValues& AlignmentValues() { return m_alignmentValues; }

  // Unicode-text state of the file in use: 0 off, 1 watching, 2 Unicode text met.
  int GetUnicodeState() const { return m_nUnicodeState; }
  void SetUnicodeState(int state) { m_nUnicodeState = state; }

  // The Corvane export file that step 38 writes after its parameter-list check.
  void SetExportFile(const std::string& path) { m_strExportFile = path; }
  const std::string& GetExportFile() const { return m_strExportFile; }
  // A radio software file chosen in Find File, for the next radio software download.
  void SetPresetSoftwareFile(const std::string& path) {
    m_strPresetSoftwareFile = path;
    m_bPresetSoftwareFile = true;
  }
  const std::string& GetPresetSoftwareFile() const { return m_strPresetSoftwareFile; }
  bool HasPresetSoftwareFile() const { return m_bPresetSoftwareFile; }
  void ClearPresetSoftwareFile() { m_bPresetSoftwareFile = false; }

  // What the security pages ask the next download to write; File > New clears it.
  SecuritySelections& Security() { return m_security; }
  void ClearSecurityPageState() { m_security.Clear(); }

  // Warns when a radio reply reports the terminal disabled. `data` is the reply's data.
  bool CheckTerminalDisabled(int replyStatus, const std::string& data);

  // The comms host and the session engine that run every radio operation, wired in
  // RadioSession(); the named operations forward to them.
  CFrameSession& RadioSession() const { return *m_session; }
  CCommsHost& Comms() const;
  CSessionEngine& Session() const;
  CServiceSteps& ServiceSteps() const;
  // The radio's number and text mapping the radio data codec uses.
  const CSessionTextMapping& TextMapping() const;
  // File > Upload Customisation: reads the connected radio's customisation into the document.
  void StartCustomisationUpload();
  // The customisation download and the document it writes (m_pCommsDoc; not owned, it must
  // stay alive until the engine is idle again).
  CDownloadSteps& DownloadSteps() const;
  void SetCommsDoc(CustomisationStore* document);
  CustomisationStore* GetCommsDoc() const;
  // Shows or hides the SCK key material of the active document as the radio's read of 6001
  // found it, and rebuilds the page shown.
  void SetSsckMaterialVisible(bool visible);
  // The command line's /D: downloads the named file unattended, then closes the program.
  void StartAutomaticDownload();
  CAutomaticDownload& AutomaticDownload() const;
  // Quick SSCK delivery and the security pages' requests to write security data or one key.
  CFrameKeyCommands& KeyCommands() const;
  void StartCommsThread();
  void StopComms();
  void DoInitComms();
  void AbortComms();
  void OnCommsControlMsg();
  int OnCommsReply(int event, int count, const unsigned char* data, int tag);
  void RouteCommsReply(int event, int count, const unsigned char* data, int tag, int* newState,
                       int* oldState);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RegisterMessages();
  void UpdateTitle();
  void WireFrameCommands();
  void UpdateLinkPane();
  void ReopenTabAfterLinkChange(bool clearStatus);
  void OnSetToDefault();
  void OnViewLegacy();
  void OnHelp();
  void OnContextHelp();

  CQmvApp& m_app;
  CFrameCommands* m_commands;
  CFrameStatusPanes* m_panes;
  CQMVFormView* m_pView;
  std::unique_ptr<CFileCommands> m_fileCommands;
  CQmvDoc* m_pDocument = nullptr;
  std::unique_ptr<CDocumentUserActions> m_documentActions;
  std::unique_ptr<CProgressDialog> m_pProgressDlg;
  std::unique_ptr<CFrameUserHost> m_users;
  int m_messageIds[FrameMessageCount] = {};
  std::map<int, MessageHandler> m_messageHandlers;
  std::unique_ptr<CValidationCommands> m_validation;
  std::unique_ptr<CViewDownloadCommands> m_downloadCommands;
  std::unique_ptr<CQmvDoc> m_pDownloadDoc;
  std::unique_ptr<CFrameSession> m_session;

  int m_nLinkState = LINK_CLOSED;
  bool m_bLinkWasUp = false;
  bool m_bShowLegacy = false;
  bool m_bParameterError = false;
  bool m_bDocumentModified = false;
  bool m_bCommsInitialised = false;
  bool m_bWindowShown = false;
  std::map<int, bool> m_alignmentFlags;

  CAlignmentValues m_alignmentValues;
  int m_nUnicodeState = 0;
  std::string m_strExportFile;
  std::string m_strPresetSoftwareFile;
  bool m_bPresetSoftwareFile = false;

  SecuritySelections m_security;
};
