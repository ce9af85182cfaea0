// The session engine's rules for a radio lost in the middle of an operation: which request is
// sent again once the radio is back, which operation ends where it was cut off, and what the
// user is then told the radio may hold.

#include "radio/session/SessionEngine.h"

#include "radio/link/CommsRequest.h"
#include "radio/link/TransactionLayer.h"
#include "radio/session/SessionComms.h"
#include "radio/session/SessionHost.h"

namespace {

using namespace session;
using Kind = SessionHost::MessageKind;

constexpr char kConnectionLost[] = "Connection lost. Trying to re-initialize communications.";
constexpr char kCannotTalk[] = "Can't talk to radio. Trying to re-initialize communications.";
// A request the link lost waits for its radio as long as for a reply.
constexpr int kRadioReturnWaitMs = radio::kReplyTimeoutMs;
// An upgrade closed while its radio restarts with the new software; what to do with the
// customisation read from it follows (KeptCopyNote).
const StepCutOff kRestartCutOff{"the radio was restarting with its new software",
                                "The radio has its new software, but not the customisation read "
                                "from it.",
                                true};
// A write refused at the link, where the operation does not say what its step leaves.
constexpr char kWriteRefused[] =
    "The radio operation has ended: the link to the radio went or came back since it began, so "
    "the radio connected now may be another one, and nothing more of the operation has been sent "
    "to it. Choose the command again.";
// The program closed while an operation ran that does not say what its steps leave.
constexpr char kOperationStopped[] =
    "Closing the program has stopped the radio operation in progress.\nA radio that was being "
    "written may be left incomplete: repeat the operation when the program is started again.";

// The steps that read a radio newly connected (an upgraded one's identity included), and the
// presence check.
bool IsReconnectionStep(int step) {
  return step == STEP_RECONNECT_HARDWARE_CODE || step == STEP_RECONNECT_DISABLED_STATE ||
         step == STEP_RECONNECT_PARAMETER_LIST || step == STEP_POLL ||
         step == STEP_RECONNECT_SECURITY || step == STEP_RECONNECT_SSCK ||
         step == STEP_RESTORE_SERIAL_NUMBER || step == STEP_RESTORE_TEI;
}

// A step that asks the radio to restart: asked once, and done by a radio that comes back.
bool IsRestartStep(int step) {
  const StepRow* row = FindStep(step);
  return row && row->code == radio::MSG_REBOOT;
}

// A step whose request only reads the radio (or that sends none).
bool IsReadStep(int step) {
  const StepRow* row = FindStep(step);
  return !row || row->request == Request::None || radio::IsReadRequest(row->code);
}

// Two messages for the user in one box, the first first.
std::string Joined(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty()) return first + second;
  return first + "\n\n" + second;
}

}  // namespace

void CSessionEngine::SetCutOff(const std::vector<int>& steps, const StepCutOff& cutOff) {
  for (const int step : steps) m_cutOffs[step] = cutOff;
}

const StepCutOff* CSessionEngine::FindCutOff(int step) const {
  const auto found = m_cutOffs.find(step);
  return found == m_cutOffs.end() ? nullptr : &found->second;
}

int CSessionEngine::OperationStep() const {
  if (m_interrupted) return m_interrupted->step;
  return m_nCurrentStep == STEP_POLL ? STEP_IDLE : m_nCurrentStep;
}

std::string CSessionEngine::CloseProgram() {
  const std::string text = ClosedOperationText();
  // Once the radio has answered the restart request, only the program's wait was left of it.
  std::string automaticReport = text.empty() ? kAutomaticClosedBeforeWriting : text;
  if (m_bDownloadComplete) automaticReport = kAutomaticSucceeded;
  StopForProgramClose();
  FinishAutomaticDownload(automaticReport);
  return text;
}

// An operation whose records follow what the radio acknowledged keeps them here.
std::string CSessionEngine::ClosedOperationText() {
  if (m_bClosing) return {};
  const bool running =
      m_interrupted || m_bWaiting || m_nNextStep != STEP_IDLE || m_nReplyTag != STEP_IDLE;
  const int step = running ? OperationStep() : STEP_IDLE;
  const StepCutOff* cutOff = FindCutOff(step);
  // An upgraded radio restarting, or being read again, before its restore has begun.
  if (m_bAwaitingRestore && !m_bRestoreWritten && !cutOff)
    return ProgramClosedText(kRestartCutOff) + KeptCopyNote(Cut::ProgramClosed);
  // A presence check or the reading of a radio newly connected leaves nothing to tell.
  if (step == STEP_IDLE || IsReconnectionStep(step)) return UpgradeNote(Cut::ProgramClosed);
  return Joined(cutOff ? ProgramClosedText(*cutOff) : kOperationStopped,
                UpgradeNote(Cut::ProgramClosed));
}

std::string CSessionEngine::CutOffOperation(int step) {
  // The program is closing: what it stopped has been told (CloseProgram).
  if (m_bClosing) return {};
  const StepCutOff* cutOff = FindCutOff(step);
  // Worked out before the abort, which ends what the operation had under way.
  const std::string told = cutOff ? LinkLostText(*cutOff) : std::string();
  std::string upgrade;
  AbortOperation(&upgrade, kAutomaticAborted);
  if (IsAutomaticDownload() || m_bClosing) return {};
  return Joined(told, upgrade);
}

int CSessionEngine::OnConnectionLost() { return LoseConnection(kConnectionLost); }

// The link closed without going down first (a request the comms thread could not take).
int CSessionEngine::OnCannotTalk() { return LoseConnection(kCannotTalk); }

// The link went down while no request was in flight: between two requests, or while a step
// holds its request back (the master reset PIN's bar). An operation that cannot be resumed ends
// there; the reboot wait expects it.
int CSessionEngine::OnLinkDown() {
  NoteRadioChange();
  const bool running = m_nNextStep != STEP_IDLE || m_nReplyTag != STEP_IDLE;
  const StepCutOff* cutOff = FindCutOff(m_nCurrentStep);
  // An operation whose request the link lost waits for its radio all the same.
  if (!running || m_bWaiting || m_interrupted || !cutOff) return 0;
  // The restore, between its steps (a busy radio's Retry waiting for its answer), writes into the
  // radio back only once it has been read again and has shown that it is the one upgraded.
  if (RestoreAwaitsRadio(m_nCurrentStep)) {
    AwaitRestoringRadioAgain();
    SetReinitialising(true);
    return 0;
  }
  if (cutOff->resendable) return 0;
  EndUnresumable(m_nCurrentStep);
  return 0;
}

// The port went (a cable pulled out, or a reply that never came closed it): it is opened anew.
// An operation that ran ends, and the user is told what the radio may hold; the writing of one
// that waited for its radio's restart is complete, and an upgrade waiting for its radio to come
// back with its new software waits on.
int CSessionEngine::LoseConnection(const char* status) {
  const auto reopen = [this, status] {
    SetStatusText(status);
    ReinitialiseComms();
  };
  // An operation whose step work waited for the user has been ended there.
  if (NoteRadioChange()) {
    reopen();
    return 1;
  }
  if (m_bWaiting) {
    FinishRebootWait(false);
    reopen();
    return 1;
  }
  const int step = OperationStep();
  if (RestoreAwaitsRadio(step)) {
    AwaitRestoringRadioAgain();
    reopen();
    return 1;
  }
  if (step == STEP_IDLE) {
    if (m_nCurrentStep == STEP_POLL) EndPoll();
    return 0;
  }
  const std::string text = CutOffOperation(step);
  reopen();
  TellGivenUp(text);
  return 1;
}

int CSessionEngine::OnCommsReinitialised() {
  NoteRadioChange();
  m_restoreTimer->Stop();  // the radio is back
  // An upgrade's radio is read again below, before anything goes into it.
  if (m_interrupted && RestoreAwaitsRadio(m_interrupted->step)) m_interrupted.reset();
  if (m_interrupted) TellGivenUp(CutOffOperation(m_interrupted->step));
  if (IsAutomaticDownload() || m_bClosing) return 0;
  // The replies go to a dialog meanwhile: the radio is read once it has gone.
  if (m_comms && m_comms->HasSecondaryHost()) {
    m_bReconnectionDue = true;
    return 0;
  }
  m_bReconnectionDue = false;
  Start(STEP_RECONNECT_HARDWARE_CODE);
  return 0;
}

void CSessionEngine::EndUnresumable(int step) {
  const std::string text = CutOffOperation(step);
  // When its link is back the radio is read again, as a radio newly connected.
  SetReinitialising(true);
  // Told last: the message box runs the event loop, where the link may come back meanwhile.
  TellGivenUp(text);
}

// The posted step is the frame's cue to apply its enabling rules again: once the user has read
// why, the commands of the idle program act, and whoever waits for the operation's end hears of
// it.
void CSessionEngine::TellGivenUp(const std::string& text) {
  if (!text.empty()) m_host.ShowMessage(Kind::Warning, text);
  PostControl();
}

// A request ended without its reply: the link lost it (the radio went silent, was switched off
// and on, or restarted its link).
int CSessionEngine::OnRequestRejected() {
  NoteRadioChange();
  const int step = m_nCurrentStep;
  if (step == STEP_POLL) {
    // The radio may be restarting: once it is back it is read again.
    DropSavedRequest();
    SetReinitialising(true);
    EndPoll();
    return 1;
  }
  // A restart is asked once: whether the radio took the request or not, it is waited for, and a
  // radio that comes back has restarted, however fast (an unattended run too).
  if (IsRestartStep(step)) {
    AwaitRadio();
    return 1;
  }
  // An unattended run ends at once.
  if (m_automaticFinish) {
    AbortComms();
    return 1;
  }
  if (step == STEP_IDLE) return 1;
  // A request the radio takes only just after its preparation (an image, a key) is never sent
  // again: a radio that lost it is no longer prepared for it, nor is it restarted into what it
  // holds.
  const StepCutOff* cutOff = FindCutOff(step);
  if (cutOff && !cutOff->resendable) {
    EndUnresumable(step);
    return 1;
  }
  // The request is sent again when the link is back.
  AwaitRadio();
  return 1;
}

// The operation waits for its radio with its dialog open, unless the radio is not back within
// the wait (as long as for a reply).
void CSessionEngine::AwaitRadio() {
  m_interrupted = InterruptedRequest{m_nCurrentStep, m_nReplyTag};
  m_nReplyTag = STEP_IDLE;
  m_returnTimer->Start(kRadioReturnWaitMs);
}

// The link came back after it lost a request of a running operation: the saved request is sent
// again once this returns, and its reply carries the operation on.
void CSessionEngine::OnLinkUp() {
  // The link went while a reply's work waited for the user (a link busy until then reports no
  // going down): the operation has ended, and the radio back, which may be another one, is read
  // as after a re-initialisation of its link.
  if (NoteRadioChange()) {
    SetReinitialising(false);
    OnCommsReinitialised();
    return;
  }
  if (!m_interrupted) return;
  const InterruptedRequest interrupted = *m_interrupted;
  m_interrupted.reset();
  m_returnTimer->Stop();
  if (m_bClosing) return;
  if (IsRestartStep(interrupted.step)) {
    CompleteRestart(interrupted);
    return;
  }
  if (!HasSavedRequest()) {
    TellGivenUp(CutOffOperation(interrupted.step));
    return;
  }
  m_bResumed = true;
  const int resumeFrom = ResumeStep(interrupted.step);
  if (resumeFrom != interrupted.step) {
    // The radio back may be another one: the lost request is not sent, and the operation reads
    // and checks the radio again from there.
    DropSavedRequest();
    m_nReplyTag = STEP_IDLE;
    Start(resumeFrom);
    return;
  }
  // Its token ended with the link: a lost write is never sent again.
  if (!IsReadStep(interrupted.step)) {
    DropSavedRequest();
    EndForOtherRadio(interrupted.step);
    return;
  }
  // The lost read goes again, and the operation goes on to the check of its radio that comes
  // before it writes (the steps' cut-offs let only such reads be sent again): it writes under a
  // token of the link as it is now.
  BeginOperationToken(IssueToken());
  m_nCurrentStep = m_nNextStep = interrupted.step;
  m_nReplyTag = interrupted.tag;
}

void CSessionEngine::OnRequestRefused() {
  // Work of an operation that has ended was told of the end already.
  const int step = OperationStep();
  if (IsStepWorkCutShort() || step == STEP_IDLE) return;
  EndForOtherRadio(step);
}

void CSessionEngine::EndForOtherRadio(int step) {
  const std::string text = CutOffOperation(step);
  TellGivenUp(text.empty() && !IsAutomaticDownload() && !m_bClosing ? kWriteRefused : text);
}

int CSessionEngine::ResumeStep(int step) const {
  // An upgraded radio is read again whole before its customisation goes back.
  if (RestoreAwaitsRadio(step)) return STEP_RECONNECT_HARDWARE_CODE;
  const StepCutOff* cutOff = FindCutOff(step);
  return cutOff && cutOff->resumeFrom >= 0 ? cutOff->resumeFrom : step;
}

// The radio whose restart request the link lost is back: it has restarted, as asked. Its step
// ends as the request's reply would end it, and the radio is read again on the link it is up on:
// after the step's reboot wait, which then need not restart the link, or now.
void CSessionEngine::CompleteRestart(const InterruptedRequest& restart) {
  DropSavedRequest();
  m_nCurrentStep = m_nNextStep = restart.step;
  m_nReplyTag = restart.tag;
  OnCommsReply(0, 0, nullptr, restart.tag);
  if (m_bWaiting) {
    m_bRestartedRadioBack = true;
    return;
  }
  // This link-up is the restarted radio's.
  SetReinitialising(false);
  OnCommsReinitialised();
}

// At the end of the reboot wait of a radio that came back during it.
void CSessionEngine::ReadRestartedRadio() {
  const bool rests = m_nCurrentStep == STEP_IDLE && m_nNextStep == STEP_IDLE;
  if (rests && m_comms && m_comms->LinkState() == radio::LINK_IDLE) {
    SetReinitialising(false);
    OnCommsReinitialised();
    return;
  }
  // Its link is busy or has gone meanwhile: it is read at the next presence check, or once its
  // link is back.
  m_bReconnectionDue = true;
  SetReinitialising(true);
}

void CSessionEngine::OnRadioNotBack() {
  if (!m_interrupted) return;
  // Should it come back later, it is read again as a radio newly connected.
  SetReinitialising(true);
  if (RestoreAwaitsRadio(m_interrupted->step)) {
    AwaitRestoringRadioAgain();
    return;
  }
  TellGivenUp(CutOffOperation(m_interrupted->step));
}
