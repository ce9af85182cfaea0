#pragma once
// The main frame's session engine: every operation on a radio is a chain of numbered steps.
// A starter chooses the first step and posts "TrelmaCommsControl"; running a step sends one
// request and records the reply it expects; the step's reply handler stores what it read and
// chooses the next step. Step 93 is idle. The engine is also the main frame's comms client:
// it answers the link and failure hooks of CAlignComms for the frame.
//
// Operations plug into the engine by step: SetStepHandlers gives a step the work before its
// request, the data block of its request and the handling of its reply (StepTable.h says how
// a new operation adds its steps). The engine is plain C++: its timers and posted calls come
// from its host, so that tests run it in virtual time.

#include "platform/Clock.h"
#include "radio/session/AlignComms.h"
#include "radio/session/StepTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CustomisationStore;
class SessionComms;
class SessionHost;

class CSessionEngine final : public CAlignComms {
 public:
  // One reply as the step handlers see it: event 0 good, -1 a failure passed on.
  struct Reply {
    int event = 0;
    int count = 0;
    const std::uint8_t* data = nullptr;
    int tag = 0;

    bool IsGood() const { return event == 0; }
    // The reply's first bytes as text, at most `max` of them and ending at a zero byte.
    std::string Text(std::size_t max) const;
    // The radio's hardware code in a reply to a read of 901: its first 17 bytes as text.
    std::string HardwareCode() const;
  };
  struct StepHandlers {
    // Runs before the request; false means the operation was ended there.
    std::function<bool()> prepare;
    // The data block of a write or transfer step.
    std::function<std::vector<std::uint8_t>()> data;
    // Reads the reply and chooses the next step (SetNextStep); none ends the operation.
    std::function<void(const Reply&)> reply;
    // Runs in place of the step when the link is down (the saves use the document's own
    // hardware code); without it the user is told that the radio cannot be reached.
    std::function<void()> offline;
    // Runs when the link loses the radio while the step's operation runs: its request ends
    // without a reply, or the link goes down between two requests. A radio switched off and on
    // has lost what the operation prepared in it, so the operation ends there: nothing of it is
    // sent again, and the radio is read again once its link is back. Returns what the user is
    // told: what the radio may now hold and what to repeat ("" tells nothing). Without it the
    // lost request is sent again when the link comes back, and the operation goes on.
    std::function<std::string()> cutOff;
  };
  // Handlers of a step whose only work is its reply.
  static StepHandlers OnReply(std::function<void(const Reply&)> reply) {
    StepHandlers handlers;
    handlers.reply = std::move(reply);
    return handlers;
  }

  explicit CSessionEngine(SessionHost& host);
  ~CSessionEngine() override;

  void SetCommsHost(SessionComms* comms) { m_comms = comms; }
  void SetStepHandlers(int step, StepHandlers handlers);
  // Gives a step what its operation tells when the link loses the radio (StepHandlers::cutOff);
  // SetStepHandlers, which replaces the step's handlers, comes first.
  void SetCutOff(int step, std::function<std::string()> cutOff) {
    m_handlers[step].cutOff = std::move(cutOff);
  }

  // Starts an operation at `firstStep`.
  void Start(int firstStep);
  // "TrelmaCommsControl": runs the next step.
  void OnCommsControlMsg();
  // The two-second timer: reads 901 as a presence check while idle.
  void PollRadio();
  // The two-second timer runs PollRadio two seconds after the last block from the radio and
  // every two seconds from then on: the frame starts it once, every block restarts its wait.
  void RestartPollTimer();
  void StopPolling();
  // The wait of the presence check (two seconds), a running wait started again with it; window
  // tests lengthen it, so that a check comes only when a test asks for one, however slowly the
  // machine runs.
  void SetPollInterval(int milliseconds);
  // WM_OPERATION_COMPLETE: 1 software, 2 customisation, 3 GPS download ended.
  void OnOperationComplete(int what);
  // "TrelmaStartCommsSession": one request outside the step machine, by the session type:
  // 0 reads the hardware code (901), 1 the radio's ADC. The reply tag is left as it is.
  void OnStartCommsSessionMsg();
  void SetSessionType(int type) { m_nSessionType = type; }
  int CurrentSession() const { return m_nCurrentSession; }

  // For the step handlers.
  void SetNextStep(int step) { m_nNextStep = step; }
  // Ends the operation: the next step is idle and no reply is expected.
  void EndOperation();
  // Forgets a presence poll that is outstanding or about to run: its reply, should one come,
  // finds the engine idle. Called when another client starts taking the replies.
  void CancelPoll();
  // Told of every abort of the running operation (a failure reply, a lost connection), so
  // that an operation can put back what it had changed.
  void AddAbortListener(std::function<void()> listener) {
    m_abortListeners.push_back(std::move(listener));
  }
  // The reboot wait of steps 33, 65, 77 and 87: shows the first tab, moves the bar over five
  // seconds without blocking the window, then restarts the link and goes idle. The step's
  // reply handler calls it; the operation ends when the wait does, and `afterWait` is then
  // posted (an abort during the wait drops it).
  void RebootWait(bool retitle, std::function<void()> afterWait = {});
  // The pause between the marks of the reboot wait's bar (a second); tests shorten it.
  void SetRebootPause(int milliseconds) { m_rebootPauseMs = milliseconds; }
  void ShowMessage(int kind, const std::string& text);
  SessionHost& Host() { return m_host; }

  int CurrentStep() const { return m_nCurrentStep; }
  int NextStep() const { return m_nNextStep; }
  int ReplyTag() const { return m_nReplyTag; }
  void SetDownloadWarnings(int warnings) { m_nDownloadWarnings = warnings; }
  int PinEntryState() const { return m_nPinEntryState; }
  bool IsSoftwareIncomplete() const { return m_bSoftwareIncomplete; }
  void SetSoftwareIncomplete(bool incomplete) { m_bSoftwareIncomplete = incomplete; }
  bool IsRestoreAfterSoftware() const { return m_bRestoreAfterSoftware; }
  void SetRestoreAfterSoftware(bool restore) {
    m_bRestoreAfterSoftware = restore;
    m_bAwaitingRestore = false;
  }
  // An upgrade's software has been sent: the radio restarts, and the reconnection that follows
  // its link's re-initialisation restores the customisation. A reconnection or restore that
  // stops early, or a radio that is not back within five minutes, ends the upgrade with a
  // message instead of leaving the program busy.
  void AwaitRestore();
  bool IsUploadBeforeSoftware() const { return m_bUploadBeforeSoftware; }
  void SetUploadBeforeSoftware(bool upload) { m_bUploadBeforeSoftware = upload; }
  // Called when SSCK material elements must be shown (true) or hidden after the 6001 read of
  // the reconnection; the main frame shows or hides them in the active document.
  void SetSsckVisibilityHandler(std::function<void(bool)> handler) {
    m_ssckVisibility = std::move(handler);
  }
  // What the last read of 6001 found in the connected radio; a reconnection forgets it until
  // its own read.
  enum class KeyMaterial { Unknown, Present, Absent };
  KeyMaterial RadioKeyMaterial() const { return m_keyMaterial; }
  void NoteKeyMaterialRead(bool present) {
    m_keyMaterial = present ? KeyMaterial::Present : KeyMaterial::Absent;
  }
  // Frees the running operation's software image; the software download sets it.
  void SetSoftwareImageRelease(std::function<void()> release) {
    m_releaseSoftwareImage = std::move(release);
  }
  std::vector<std::uint8_t>& GpsLoaderData() { return m_gpsLoaderData; }
  // The connected radio's parameter list used the replacement numbering; the customisation
  // data of an upload and the image of a download follow it.
  bool IsReplacementNumbering() const { return m_bReplacementNumbering; }
  // Every parameter-list check ends here, whatever its outcome: the engine keeps the check's
  // numbering, and the key material is hidden again in the checked document when the radio
  // has none, since the check's hiding pass first shows every parameter.
  void NoteParameterListChecked(CustomisationStore& document, bool replacementNumbering);

  // The automatic download of the command line. The program was started for it (/D): from
  // the start the reconnection sequence is not run, so that the radio is addressed only by the
  // download's own steps.
  void SetAutomaticDownloadRun(bool run) { m_bAutomaticRun = run; }
  // Every end of the download is its outcome: `finish` gets the report text ("" when the
  // outcome leaves no entry) once, and must close the program. From then on the engine
  // starts nothing and tells nothing: the program is closing.
  using AutomaticDownloadFinish = std::function<void(const std::string& report)>;
  void StartAutomaticDownload(int firstStep, AutomaticDownloadFinish finish);
  bool IsAutomaticDownload() const {
    return m_bAutomaticRun || static_cast<bool>(m_automaticFinish);
  }
  // The program closes once the user has read why: from now on nothing is sent to the radio,
  // neither a step nor a presence check nor a request sent again when the link returns.
  void StopForProgramClose();
  // The download reached its reboot: the idle that follows is a success.
  void NoteDownloadComplete() { m_bDownloadComplete = true; }
  std::vector<std::uint8_t>& GpsAppData() { return m_gpsAppData; }

  // CAlignComms, as the main frame answers it.
  void SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length, const std::uint8_t* data,
                           int) override;
  bool IsSecondaryHostActive() override;
  void AbortComms() override;
  int OnCommsReply(int event, int count, const std::uint8_t* data, int tag) override;
  void ContinueComms() override;
  void InitComms() override;
  void SetStatusText(const std::string& text) override;
  int OnErrorReply(int event, int count, const std::uint8_t* data, int tag) override;
  int OnSoftwareIncomplete() override;
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;
  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnConnectionLost() override;
  void OnLinkUp() override;
  int OnLinkDown() override;
  int OnCommsReinitialised() override;
  int OnRequestRejected() override;

 private:
  bool CanSend() const;
  void RunStep(const session::StepRow& row);
  int SendStepRequest(const session::StepRow& row);
  void CommonExit();
  // Posts "TrelmaCommsControl" and notes it until it runs.
  void PostControl();
  void FreeOperationData();
  // Releases a running download's dialog and buffers when a link hook ends it; true when it did.
  bool ReleaseOperation();
  void RebootTick();
  void RegisterReconnectionSteps();
  void FinishAutomaticDownload(const std::string& report);
  // Ends an upgrade that stopped before its customisation was restored, or a software download
  // whose upload stopped, with its dialog.
  void EndUpgrade();
  // Clears both flags of an upgrade or of a software download that uploads first, and tells the
  // user what did not happen: the software was not sent, or the customisation is not restored.
  void AbandonSoftwareDownload();
  void NotifyAbort();
  // Ends the running operation when its step has a cut-off handler and says what the handler
  // tells; false when the step has none.
  bool CutOff();

  SessionHost& m_host;
  SessionComms* m_comms = nullptr;
  std::map<int, StepHandlers> m_handlers;

  int m_nNextStep = session::STEP_IDLE;
  int m_nCurrentStep = session::STEP_IDLE;
  int m_nReplyTag = session::STEP_IDLE;
  int m_nDownloadWarnings = 0;
  int m_nPinEntryState = -1;
  int m_nSessionType = 0;
  int m_nCurrentSession = 0;
  bool m_bSoftwareIncomplete = false;
  bool m_bUploadBeforeSoftware = false;
  bool m_bRestoreAfterSoftware = false;
  bool m_bAwaitingRestore = false;  // the upgrade's software has been sent
  bool m_bControlPosted = false;
  bool m_bReplacementNumbering = false;
  bool m_bAutomaticRun = false;
  AutomaticDownloadFinish m_automaticFinish;
  bool m_bDownloadComplete = false;
  // The program is closing (the automatic download has reported its outcome, or could not
  // start): nothing more is sent.
  bool m_bClosing = false;
  std::vector<std::uint8_t> m_gpsLoaderData;
  std::vector<std::uint8_t> m_gpsAppData;
  std::function<void()> m_releaseSoftwareImage;
  std::function<void(bool)> m_ssckVisibility;
  std::vector<std::function<void()>> m_abortListeners;
  KeyMaterial m_keyMaterial = KeyMaterial::Unknown;

  // The operation whose request the link lost: its step and reply tag, and whether a link
  // hook released it (closed its dialog).
  struct InterruptedRequest {
    int step;
    int tag;
    bool released;
  };
  std::optional<InterruptedRequest> m_interrupted;

  // The reboot wait: the bar's steps and the timer that moves it.
  std::unique_ptr<platform::OneShotTimer> m_rebootTimer;
  // How long an upgrade waits for its radio to come back with the new software.
  std::unique_ptr<platform::OneShotTimer> m_restoreTimer;
  std::unique_ptr<platform::OneShotTimer> m_pollTimer;
  std::vector<int> m_rebootPercents;
  std::function<void()> m_afterRebootWait;
  int m_rebootPauseMs = 1000;
  int m_pollIntervalMs = 2000;
  bool m_bWaiting = false;
};
