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
#include "radio/session/BoxPresenter.h"
#include "radio/session/CutOff.h"
#include "radio/session/RadioIdentity.h"
#include "radio/session/SessionHost.h"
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

namespace session {
// Thrown out of the box of an operation's step work (CSessionEngine::Ask, CSessionEngine::Tell)
// when the operation ended while the box was open: the rest of that work is not done. The engine
// catches it where it ran the work.
struct OperationEnded {};
}  // namespace session

class CSessionEngine final : public CAlignComms {
 public:
  // One reply as the step handlers see it: event 0 good, -1 a failure passed on.
  struct Reply {
    int event = 0;
    int count = 0;
    const std::uint8_t* data = nullptr;
    int tag = 0;

    bool IsGood() const { return event == 0; }
    // How many bytes `data` holds.
    std::size_t Size() const { return count > 0 ? static_cast<std::size_t>(count) : 0; }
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

  // Starts an operation at `firstStep`, on the radio connected now: the operation is issued its
  // token (LinkToken.h), which every request of it that writes carries and which ends with the
  // operation or with any change of the link. One started while a presence check awaits its reply
  // runs once that reply is in.
  void Start(int firstStep);
  // The same for an operation on a radio that its caller has checked under `token` (the
  // alignment save, on the session's radio): it writes only while that token is live.
  void Start(int firstStep, const radio::LinkToken& token);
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

  // For the step handlers. Step work whose operation has ended meanwhile (its box was open when the
  // link changed) chooses nothing: these end that work there (session::OperationEnded).
  void SetNextStep(int step) {
    ThrowIfStepWorkCutShort();
    m_nNextStep = step;
  }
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
  // What the operation that owns `steps` leaves in the radio when it is cut off at one of them
  // (CutOff.h). A request the link lost is sent again once the radio is back, when its step
  // allows and the radio returns within the reply timeout; otherwise the operation ends, and
  // so it does when the port is lost: the user is then told what the radio may hold.
  void SetCutOff(const std::vector<int>& steps, const session::StepCutOff& cutOff);
  // The program closes: the operation that runs is cut off where it stands, keeping the records
  // of what the radio acknowledged, and from now on nothing is sent (StopForProgramClose).
  // Returns what the user is to be told: what was stopped and what the radio may hold; empty
  // when no operation ran. A running automatic download reports the same as its outcome, or its
  // success once the radio has taken the whole download and its restart request.
  std::string CloseProgram();
  // A dialog that took the replies has gone: a re-initialisation of the link while it was open
  // is followed now by the reading of the radio that was put off.
  void OnClientDialogClosed();
  // The reboot wait of steps 33, 65, 77 and 87: shows the first tab, moves the bar over five
  // seconds without blocking the window, then restarts the link and goes idle. The step's
  // reply handler calls it; the operation ends when the wait does, and `afterWait` is then
  // posted (an abort during the wait drops it).
  void RebootWait(bool retitle, std::function<void()> afterWait = {});
  // The pause between the marks of the reboot wait's bar (a second); tests shorten it.
  void SetRebootPause(int milliseconds) { m_rebootPauseMs = milliseconds; }
  bool IsInRebootWait() const { return m_bWaiting; }
  // Every question a radio operation asks the user goes through Ask, wherever its step's work
  // asks it: before the step's request or in its reply handler. The box (shown through the
  // presenter, BoxPresenter.h) belongs to the operation, and lets the program run, and the link
  // with it. When the operation's token ends before the user has answered (the link went or came
  // back, so the radio connected may be another one, or the program closed), the operation ends
  // there with its cut-off message, the question's box is closed, and the answer carries nothing
  // on: Ask throws session::OperationEnded, which ends the step's work where it stands.
  template <typename AskUser>
  auto Ask(AskUser&& askUser) -> decltype(askUser());
  // A command's work before it starts its operation (its questions: the security notice, the
  // validation, the software dialogs, the key choice), under a token of its own: the boxes it
  // shows belong to it, and when that token ends before the work is done (the link changed), the
  // work's outcome is not acted on (none), and the user is told to choose the command again
  // (unless the program is closing).
  template <typename Work>
  auto BeforeStart(Work&& work) -> std::optional<decltype(work())>;
  // A message of an operation's step work, which waits while it is shown as it does for a
  // question: an operation ended meanwhile ends the work at the message (session::OperationEnded).
  // Outside step work it is only shown. `show` shows one through another interface.
  void Tell(SessionHost::MessageKind kind, const std::string& text);
  void Tell(const std::function<void()>& show);
  // What the boxes of the running operation belong to: alive while its token is.
  session::BoxOwner OperationOwner() const;
  SessionHost& Host() { return m_host; }

  int CurrentStep() const { return m_nCurrentStep; }
  int NextStep() const { return m_nNextStep; }
  int ReplyTag() const { return m_nReplyTag; }
  void SetDownloadWarnings(int warnings) { m_nDownloadWarnings = warnings; }
  // The PIN-entry state of the security setting (6115) the radio connected gave, -1 when unknown:
  // a change of the link since it was read leaves it unknown, as the radio may have gone.
  int PinEntryState() const;
  bool IsSoftwareIncomplete() const { return m_bSoftwareIncomplete; }
  void SetSoftwareIncomplete(bool incomplete) { m_bSoftwareIncomplete = incomplete; }
  bool IsRestoreAfterSoftware() const { return m_bRestoreAfterSoftware; }
  void SetRestoreAfterSoftware(bool restore) {
    m_bRestoreAfterSoftware = restore;
    m_bAwaitingRestore = false;
    m_bRestoreWritten = false;
    m_restoreCopy.clear();
    m_upgradedRadio = {};
  }
  // An upgrade keeps the customisation it read from the radio in the file `path` from just
  // before the software is sent: the radio holds none until the restore has written it back.
  // Every message that says the restore did not happen names the file.
  void KeepRestoreCopy(std::string path) { m_restoreCopy = std::move(path); }
  const std::string& RestoreCopy() const { return m_restoreCopy; }
  // The restore's image has been written: the radio holds its customisation again, and the file
  // that kept it goes.
  void NoteRestoreWritten();
  // An upgrade's software has been sent: the radio restarts, and the reconnection that follows
  // its link's re-initialisation restores the customisation once the radio has shown that it is
  // the one upgraded. A reconnection or restore that stops early, another radio back, or a radio
  // that is not back within five minutes, ends the upgrade with a message instead of leaving the
  // program busy.
  void AwaitRestore();
  // The radio restarts by itself (it has new software): once its link is back it is read again,
  // as after a re-initialisation of the link.
  void NoteRadioRestarts();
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
  // The report of the one outcome that is a success.
  static constexpr char kAutomaticSucceeded[] = "Successful automatic download.";
  // The report of an automatic download that the link, the radio or the program aborted.
  static constexpr char kAutomaticAborted[] = "Automatic download failed - comms aborted.";
  // The report of an automatic download the program was closed before.
  static constexpr char kAutomaticClosedBeforeWriting[] =
      "Closing the program stopped the automatic download before anything was written to the "
      "radio.";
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
  // The running operation is refused before anything of it is written to the radio: the user is
  // told `text`, and an automatic download reports it as its outcome.
  void RefuseOperation(const std::string& text);
  // A reply, with the failure replies' standard handling, is step work (RunStepWork).
  int OnComsReply(int event, int count, const std::uint8_t* data, int tag, int* oldState,
                  int* newState) override;
  int OnCommsReply(int event, int count, const std::uint8_t* data, int tag) override;
  // Retry after a busy answer: the step is run again.
  void ContinueComms() override;
  // The failure replies' standard warnings wait for the user as the operation's own boxes do:
  // Retry after a busy answer is a question (Ask), the others are messages (Tell).
  bool WarnUser(const std::string& text, bool retryCancel) override;
  void InitComms() override;
  void SetStatusText(const std::string& text) override;
  int OnErrorReply(int event, int count, const std::uint8_t* data, int tag) override;
  int OnSoftwareIncomplete() override;
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;
  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnConnectionLost() override;
  int OnCannotTalk() override;
  void OnLinkUp() override;
  int OnLinkDown() override;
  int OnCommsReinitialised() override;
  int OnRequestRejected() override;
  radio::LinkToken RequestToken() const override { return m_token; }
  // A request of the operation that writes was refused at the link: the operation ends where it
  // stands, and the user is told.
  void OnRequestRefused() override;

 private:
  // The operation's token begins with it and ends with it.
  void BeginOperationToken(const radio::LinkToken& token);
  void EndOperationToken();
  bool CanSend() const;
  // The next step cannot be sent (the link is not up): it ends its operation, or stands in for it.
  void CannotSend();
  bool PollOutstanding() const {
    return m_nCurrentStep == session::STEP_POLL && m_nReplyTag != session::STEP_IDLE;
  }
  // The current step has sent its request and the link still carries it.
  bool StepRequestOutstanding() const;
  // Ends a presence check; an operation started meanwhile runs now.
  void EndPoll();
  void RunStep(const session::StepRow& row);
  void SendStep(const session::StepRow& row);
  // Runs `work`, step work of the running operation (a reply, a step's preparation and request),
  // noting when it began. False when the operation was ended while the work waited for the user
  // (session::OperationEnded ended it there): what it would do next belongs to no operation now.
  bool RunStepWork(const std::function<void()>& work);
  // The step work running waits for the user and its operation has ended meanwhile.
  bool IsStepWorkCutShort() const;
  void ThrowIfStepWorkCutShort() const;
  // Every way the program hears that the link went or came back, and the program's close: the
  // questions still open are closed, and an operation whose step work waits for the user (its
  // question or message is open) ends where it stands, as the radio may be another one now (an
  // upgrade's restore waits for its radio again). True when it ended one so.
  bool NoteRadioChange();
  void TellQuestionOutlived();
  // A command's token, for the boxes of its work before it starts an operation.
  session::BoxOwner BeginCommand(radio::LinkToken& token);
  // Ends the command's token; false (and the user is told) when it had ended before.
  bool EndCommand(const radio::LinkToken& token);
  int SendStepRequest(const session::StepRow& row);
  void CommonExit();
  // Posts "TrelmaCommsControl" once: a post that has not run yet runs the next step then.
  void PostControl();
  void FreeOperationData();
  // Releases a running download's dialog and buffers when a link hook ends it; true when it did.
  bool ReleaseOperation();
  void RebootTick();
  void RegisterReconnectionSteps();
  // The upgrade's reads of its radio's identity: after the upload, and after the software before
  // the customisation is written back (SessionEngineIdentity.cpp).
  void RegisterUpgradeIdentitySteps();
  // The radio back after an upgrade's software gave `now`: the restore goes on into it when it is
  // the radio upgraded, and otherwise the upgrade ends without writing anything into it.
  void RestoreInto(const RadioIdentity& now);
  void FinishAutomaticDownload(const std::string& report);
  // Ends an upgrade that stopped before its customisation was restored, or a software download
  // whose upload stopped, with its dialog, and tells the user what it leaves undone.
  void EndUpgrade();
  // Ends an upgrade whose flags are cleared: its dialog closes, the pages show again and the user
  // is told `text`.
  void TellUpgradeEnded(const std::string& text);
  // Clears both flags of an upgrade or of a software download that uploads first, and returns
  // what did not happen (UpgradeNote).
  std::string AbandonSoftwareDownload();
  // What an upgrade or a software download that uploads first leaves undone when it ends now,
  // with its radio lost or the program closing: the software was not sent, or the customisation
  // is not restored (and where it is kept, and what to do with it). Empty when none runs.
  std::string UpgradeNote(session::Cut cut = session::Cut::LinkLost) const;
  // "\nThe customisation read from the radio is kept in <file>.", while an upgrade keeps one;
  // when the program closes, with what to do with the file once it is started again.
  std::string KeptCopyNote(session::Cut cut = session::Cut::LinkLost) const;
  // An upgrade's radio restarts with its new software, is read again or is being prepared for
  // the customisation, whose restore has written nothing yet, at `step`: a radio lost now is
  // waited for again, and read again (its identity included) once it is back.
  bool RestoreAwaitsRadio(int step) const;
  // What CloseProgram tells, worked out before the engine stops.
  std::string ClosedOperationText();
  void NotifyAbort();
  // AbortComms: what an ended upgrade leaves undone goes to `untold` when given, else to a box.
  // An automatic download reports `automaticReport`.
  void AbortOperation(std::string* untold, const std::string& automaticReport);
  const session::StepCutOff* FindCutOff(int step) const;
  // The step the running operation stands at: the one whose request the link lost, else the
  // current step; STEP_IDLE when no operation runs.
  int OperationStep() const;
  // Ends the operation cut off at `step` and returns what the user is to be told: what the
  // radio may hold, and what an upgrade leaves undone. Nothing during an automatic download.
  std::string CutOffOperation(int step);
  // The port closed: it is opened anew, with `status` in the status bar.
  int LoseConnection(const char* status);
  // The operation waits for its radio to come back for the request the link lost.
  void AwaitRadio();
  // The step an operation whose request the link lost goes on from once its radio is back: the
  // step itself (its request is sent again), or an earlier one that reads the radio again.
  int ResumeStep(int step) const;
  // The radio did not come back in time for the request the link lost.
  void OnRadioNotBack();
  void AwaitRestoringRadioAgain();
  // Ends the reboot wait: the link is restarted (the radio restarts), unless the port is being
  // opened anew or the restarted radio is back already.
  void FinishRebootWait(bool restartLink);
  // Ends the operation cut off at `step`, which cannot be resumed, says what the radio may hold,
  // and has the radio read again once its link is back.
  void EndUnresumable(int step);
  // After an operation has ended with the radio gone: `text` for the user when there is one,
  // then the commands of the idle program are enabled again.
  void TellGivenUp(const std::string& text);
  // Ends the operation at `step`, whose write cannot go to the radio connected now (its token
  // ended with the link), and tells what the radio may hold.
  void EndForOtherRadio(int step);

  SessionHost& m_host;
  SessionComms* m_comms = nullptr;
  std::map<int, StepHandlers> m_handlers;

  int m_nNextStep = session::STEP_IDLE;
  int m_nCurrentStep = session::STEP_IDLE;
  int m_nReplyTag = session::STEP_IDLE;
  int m_nDownloadWarnings = 0;
  int m_nPinEntryState = -1;
  std::uint32_t m_nPinEntryLinkChanges = 0;  // the link's changes when it was read
  // The running operation's token; none while idle. The tokens of the commands whose work before
  // their operation runs (BeforeStart), which the program's close ends.
  radio::LinkToken m_token;
  std::vector<radio::LinkToken> m_commandTokens;
  int m_nSessionType = 0;
  int m_nCurrentSession = 0;
  bool m_bSoftwareIncomplete = false;
  bool m_bUploadBeforeSoftware = false;
  bool m_bRestoreAfterSoftware = false;
  bool m_bAwaitingRestore = false;  // the upgrade's software has been sent
  bool m_bRestoreWritten = false;   // and its customisation written back
  std::string m_restoreCopy;        // the file that keeps the customisation meanwhile
  // The radio the customisation was read from, as its identity was read after the upload: the
  // restore writes the customisation only into the radio that gives it again.
  RadioIdentity m_upgradedRadio;
  bool m_bControlPosted = false;
  // The times an operation was ended while its step work waited for the user.
  std::uint64_t m_nStepWorkCutShort = 0;
  // The step work running, innermost last, each with m_nStepWorkCutShort as it began.
  std::vector<std::uint64_t> m_stepWork;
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

  // The operation whose request the link lost, waiting for its radio: its step and reply tag.
  struct InterruptedRequest {
    int step;
    int tag;
  };
  std::optional<InterruptedRequest> m_interrupted;
  // The radio came back after the link lost its request to restart.
  void CompleteRestart(const InterruptedRequest& restart);
  // A restarted radio is read again, as after a re-initialisation of its link.
  void ReadRestartedRadio();
  std::map<int, session::StepCutOff> m_cutOffs;
  // The operation was resumed after its radio came back (a radio switched off and on may come
  // back in another mode).
  bool m_bResumed = false;
  // The link was re-initialised while a dialog took the replies: the radio is read once it goes.
  bool m_bReconnectionDue = false;

  // The reboot wait: the bar's steps and the timer that moves it.
  std::unique_ptr<platform::OneShotTimer> m_rebootTimer;
  // How long an operation whose request the link lost waits for its radio to come back.
  std::unique_ptr<platform::OneShotTimer> m_returnTimer;
  // How long an upgrade waits for its radio to come back with the new software.
  std::unique_ptr<platform::OneShotTimer> m_restoreTimer;
  std::unique_ptr<platform::OneShotTimer> m_pollTimer;
  std::vector<int> m_rebootPercents;
  std::function<void()> m_afterRebootWait;
  int m_rebootPauseMs = 1000;
  // The radio came back during the reboot wait from the restart it was asked for: the wait's end
  // reads it without restarting its link.
  bool m_bRestartedRadioBack = false;
  int m_pollIntervalMs = 2000;
  bool m_bWaiting = false;
};

template <typename AskUser>
auto CSessionEngine::Ask(AskUser&& askUser) -> decltype(askUser()) {
  ThrowIfStepWorkCutShort();
  auto answer = session::CBoxPresenter::Instance().Show(session::BoxKind::Question,
                                                        OperationOwner(), askUser);
  if (!answer) throw session::OperationEnded{};
  return std::move(*answer);
}

template <typename Work>
auto CSessionEngine::BeforeStart(Work&& work) -> std::optional<decltype(work())> {
  radio::LinkToken token;
  const session::CBoxPresenter::Scope scope(BeginCommand(token));
  auto outcome = work();
  if (!EndCommand(token)) return std::nullopt;
  return outcome;
}
