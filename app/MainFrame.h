#pragma once
// The program's main window: menus and tool bar of the current set, the form view with the
// open customisation, the status panes, the six registered messages and the two-second poll
// timer. Each concern lives in a class of its own that the frame owns and wires here; each
// sees the frame only through the narrow hosts it implements (FrameWindow, FrameMessages,
// FrameLink) or the one it owns for it (FrameAlignment, which the alignment tool is given).
// The frame keeps the state the enabling rules read and applies them in updateActions() after
// every change.

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "app/FrameLink.h"
#include "app/FrameMessages.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/StatusMessage.h"
#include "app/core/CommandRules.h"
#include "radio/session/SecuritySelections.h"

class CDocumentUserActions;
class CFileCommands;
class CFrameAlignmentHost;
class CFrameCommands;
class CFrameSession;
class CFrameStatusPanes;
class CFrameUserHost;
class CQMVFormView;
class CQmvApp;
class CQmvDoc;
class CValidationCommands;
class CViewDownloadCommands;
class CViewMenuItems;
class FrameAlignment;

class CMainFrame : public QMainWindow, public FrameWindow, public FrameMessages, public FrameLink {
  Q_OBJECT
 public:
  // Builds the window; a failure throws a text that ends the program at start-up.
  explicit CMainFrame(CQmvApp& app);
  ~CMainFrame() override;

  // FrameWindow
  QWidget& Window() override { return *this; }
  CQMVFormView* GetFormView() const override { return m_pView; }
  CQmvDoc* GetDocument() const override { return m_pDocument; }
  CFrameCommands& Commands() const override { return *m_commands; }
  void SwitchMenu(int setId) override;
  void SetViewMenuItems(CViewMenuItems* items) override;
  void updateActions() override;
  void SetAlignmentFlag(int commandId, bool enabled) override;
  bool IsLinkWasUp() const override { return m_bLinkWasUp; }
  bool IsShowLegacy() const override { return m_bShowLegacy; }
  void SetRadioStatusText(const std::string& text) override;
  // A progress dialog is open or a radio operation runs (some run without a dialog).
  bool IsBusy() const override;
  int GetAccessLevel() const override;
  void SetParameterError(bool error) override;
  void SetStatusText(const std::string& text) override;
  void ShowPageMenu(QMenu* menu) override;

  int GetMenuSet() const;
  // Shows `doc` in the view (its tab-group flags in the captions, its name in the title) and
  // hands it to the user host.
  void AttachDocument(CQmvDoc& doc);
  CFrameStatusPanes& StatusPanes() const { return *m_panes; }
  bool HasParameterError() const { return m_bParameterError; }
  void SetDocumentModified(bool modified);

  // The number a message was registered as.
  int MessageId(FrameMessage message) const { return m_messageIds[message]; }
  // FrameMessages
  void SetMessageHandler(FrameMessage message, MessageHandler handler) override;
  bool PostFrameMessage(FrameMessage message) override;

  // FrameLink: the client link state (LINK_CLOSED .. LINK_BUSY).
  int GetLinkState() const override { return m_nLinkState; }
  void SetLinkState(int state) override;
  // Sets the link state for one file operation without rebuilding the shown page.
  void SetLinkStateQuietly(int state) override { m_nLinkState = state; }
  void SetPortText(const std::string& port) override;
  void NoteCommsInitialised() override;

  // The concerns the frame owns.
  // File New, Open, Save and the other file commands, with the state of the file in use.
  CFileCommands& FileCommands() const { return *m_fileCommands; }
  // Log-on, the User menu and the root replacement.
  CFrameUserHost& Users() const { return *m_users; }
  // Full validation on command and before a download.
  CValidationCommands& Validation() const { return *m_validation; }
  // The form view's Download Customisation and Download Customisation from File.
  CViewDownloadCommands& DownloadCommands() const { return *m_downloadCommands; }
  // The comms host and the session engine that run every radio operation, with the
  // operations and radio dialogs wired over them.
  CFrameSession& RadioSession() const { return *m_session; }
  // What the security pages ask the next download to write; File > New clears it.
  SecuritySelections& Security() { return m_security; }
  // What the alignment tool uses of the frame.
  FrameAlignment& Alignment() const;

  // The comms thread runs from start-up until the window closes.
  void StartCommsThread();
  void StopComms();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  FrameState CurrentState() const;
  bool MayOpenDroppedFiles() const;
  void RegisterMessages();
  void UpdateTitle();
  // The open customisation is modified, or a page holds a value typed and not yet left.
  bool HasChanges() const;
  void WireFrameCommands();
  void UpdateLinkPane();
  // Takes what was typed before the window closes; false when the user keeps a refused value.
  bool MayCloseOverTypedValue();
  void OnViewLegacy();
  void OnHelp();
  void OnContextHelp();

  CQmvApp& m_app;
  CFrameCommands* m_commands;
  CFrameStatusPanes* m_panes;
  CStatusMessage m_statusMessage;
  CQMVFormView* m_pView;
  CFrameProgress m_progress;
  SecuritySelections m_security;
  int m_messageIds[FrameMessageCount] = {};
  std::map<int, MessageHandler> m_messageHandlers;
  std::unique_ptr<CFileCommands> m_fileCommands;
  CQmvDoc* m_pDocument = nullptr;
  std::unique_ptr<CDocumentUserActions> m_documentActions;
  std::unique_ptr<CFrameUserHost> m_users;
  std::unique_ptr<CValidationCommands> m_validation;
  std::unique_ptr<CViewDownloadCommands> m_downloadCommands;
  std::unique_ptr<CFrameAlignmentHost> m_alignment;
  // Last, so that it goes first: nothing the comms thread sends may reach the parts that go.
  std::unique_ptr<CFrameSession> m_session;

  int m_nLinkState = LINK_CLOSED;
  bool m_bLinkWasUp = false;
  bool m_bShowLegacy = false;
  bool m_bParameterError = false;
  bool m_bDocumentModified = false;  // as the title and Save show it: HasChanges()
  bool m_bCommsInitialised = false;
  bool m_bWindowShown = false;
  std::map<int, bool> m_alignmentFlags;
};
