#pragma once
// The alignment tool as a mode of the main window: it installs the handlers of the alignment
// commands on the frame, owns the completion state for the frame's lifetime and the alignment
// parameter store from a successful preparation to the close of the session, and runs the
// sequencer with the pages registered for it. A page without a registration yet shows that it
// is not available and lets the user go on.
//
// The session belongs to the radio it was prepared on. Once the link has gone or come back, by
// whatever way, the radio connected is read as soon as nothing else talks to it (or by the first
// run of the session, or before the alignment save); another radio ends the session unsaved.
//
// Every box, file chooser and page of the tool goes through the presenter (BoxPresenter.h): the
// pages and the session's questions belong to the session and close when it ends, a chooser or
// question of a run belongs to the run's token. The session's store is not deleted under an open
// box: one closed meanwhile is kept until no box is open.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alignment/AlignRadioCheckRun.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignSessionRadio.h"
#include "alignment/AlignStatus.h"
#include "alignment/qt/AlignRunFrameHost.h"

class CAlignParamStore;
class CCommandLineParser;
class CProgrammerSettings;
class FrameAlignment;
class QDialog;
class QWidget;

class CAlignmentTool : public AlignSequencerHost {
 public:
  // Makes the page of one sequencer step; it is run modally and destroyed afterwards.
  using PageFactory = std::function<std::unique_ptr<QDialog>(CAlignmentTool& tool)>;
  // Asks for an existing alignment configuration file, proposing `proposed`; empty when the
  // user cancels. It is shown through the presenter as the tool's own chooser is.
  using FileChooser = std::function<std::string(const std::string& proposed)>;

  CAlignmentTool(FrameAlignment& frame, CProgrammerSettings& settings,
                 const CCommandLineParser& commandLine);
  ~CAlignmentTool() override;
  CAlignmentTool(const CAlignmentTool&) = delete;
  CAlignmentTool& operator=(const CAlignmentTool&) = delete;

  void RegisterPage(AlignPage page, PageFactory factory);
  // The page of a sequencer step: its registered page, else its start or result page, else the
  // page that says the step is not available.
  std::unique_ptr<QDialog> MakePage(AlignPage page);
  void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
  // A warning a page of the session asks with `buttons` (mb::): its answer, or IDCANCEL when the
  // session ended before it was answered.
  int AskInSession(const std::string& text, unsigned buttons);
  // None when the owner of the scope it was asked in ended while it was open.
  std::optional<std::string> ChooseConfigurationFile(const std::string& proposed);

  // The main frame as the tool sees it.
  FrameAlignment& Frame() const { return m_frame; }
  // The main window: the parent of the tool's pages.
  QWidget& Window() const;
  CProgrammerSettings& Settings() const { return m_settings; }
  CAlignStatus& Status() { return m_status; }
  CAlignSessionRadio& SessionRadio() { return m_sessionRadio; }
  // The radio connected is `connected`, not the session's: the session ends unsaved (or the
  // save that waited for the check is not made) and the user is told.
  void EndSessionOnAnotherRadio(const AlignRadioIdentity& connected);
  // What the pages' run machines use of the program.
  AlignPrepHost& RunHost() { return m_runHost; }
  // The installation's alignment rule file.
  std::string AlignRuleFile() const;
  // The store of the open session; null outside a session.
  CAlignParamStore* GetAlignParamStore() const { return m_store.get(); }
  // Creates the store on the installation's alignment rule file with every parameter at its
  // rule default. Throws a text when a store exists or the rule file cannot be read.
  void OpenAlignParamStore();
  void CloseAlignParamStore() override;

  // Runs the sequencer from `step`; its questions belong to the session.
  void RunAlignment(int step);

  // The frame's progress dialog of a page's run, when it has one open.
  void SetProgressText(const std::string& text);
  void SetProgressPercent(int percent);
  void CloseProgress();

  // The commands.
  void OnAlign();
  void OnCloseAlignmentTool();
  void OnAdcOutputs();

  // AlignHost
  bool IsPortableRadio() const override;
  std::string GetAlignBand() const override;
  int GetAlignmentMessages() const override;
  std::string GetConfigurationFilePath() const override;
  const CCommandLineParser& GetCommandLine() const override { return m_commandLine; }
  void ShowWarning(const std::string& text) override;
  bool AskWarningYesNo(const std::string& text) override;

  // AlignSequencerHost
  int RunPage(AlignPage page) override;
  void SetAlignBandIndex(int index) override;
  void SetSessionMenuFlags(bool sessionOpen) override;
  void LeaveAlignmentMenu() override;
  bool IsAlignStart() const override;
  void PostExit() override;
  bool AskInfoYesNo(const std::string& text) override;
  void StartAlignmentSave() override;
  void ShowCritical(const std::string& text) override;

 private:
  void InstallCommands();
  // What the session's pages and questions belong to; none outside a session.
  session::BoxOwner SessionOwner() const;
  // Runs a page or dialog of the session modally through the presenter: its end code, 0 when the
  // session ended first.
  int ExecSessionDialog(QDialog& dialog);
  // Frees the stores closed while a box was open, once none is.
  void ReleaseClosedStores();
  // A change of the radio session: a link that has gone or come back leaves the session's
  // radio to be confirmed, which is done once the radio rests.
  void OnRadioEvent();
  bool IsRadioCheckDue() const;
  void CheckRadioIfDue();
  // Reads the radio connected and compares it with the session's; `then` hears whether it is.
  void CheckRadio(std::function<void(bool sameRadio)> then);
  void OnRadioChecked(int code);
  void SaveNow();
  void OnSaveEnded();
  // Closes the main window (the program ends under /A) once no message box waits for the user.
  void ExitOnceMessagesRead();
  void RegisterRxPages();
  template <class Dialog>
  void RunParameterDialog();

  FrameAlignment& m_frame;
  CProgrammerSettings& m_settings;
  const CCommandLineParser& m_commandLine;
  CAlignStatus m_status{*this};
  CAlignSequencer m_sequencer{*this, m_status};
  std::unique_ptr<CAlignParamStore> m_store;
  // Stores closed while a box was open, whose code may still run when the box returns.
  std::vector<std::unique_ptr<CAlignParamStore>> m_closedStores;
  std::map<AlignPage, PageFactory> m_pages;
  FileChooser m_chooseFile;
  // An alignment save started by a close runs; under /A the program ends once it has ended.
  bool m_bSaving = false;
  bool m_bExitAfterSave = false;
  // The end of a save that outlives the tool finds it gone.
  std::shared_ptr<CAlignmentTool*> m_alive = std::make_shared<CAlignmentTool*>(this);
  CAlignSessionRadio m_sessionRadio;
  // The link's changes (CAlignComms::LinkChanges) when the radio was last read.
  std::uint32_t m_nLinkChangesChecked = 0;
  bool m_bRadioCheckPosted = false;
  // After the rest of the tool, so that a switch-off it still keeps goes first.
  CAlignRunFrameHost m_runHost{*this};

  // The run that reads the radio while no page is open, and its view: the main window's status
  // text, and its end. After the run host, which it talks through.
  class RadioCheckView final : public AlignRunView {
   public:
    explicit RadioCheckView(CAlignmentTool& tool) : m_tool(tool) {}
    void SetStatusText(const std::string& text) override;
    void EndPage(int code) override { m_tool.OnRadioChecked(code); }

   private:
    CAlignmentTool& m_tool;
  };
  RadioCheckView m_radioCheckView{*this};
  std::unique_ptr<CAlignRadioCheckRun> m_radioCheck;
  std::function<void(bool)> m_afterRadioCheck;
};
