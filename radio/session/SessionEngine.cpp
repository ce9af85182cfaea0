#include "radio/session/SessionEngine.h"

#include "model/CustomisationStore.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/FailureReplyActions.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/RestoreCopy.h"
#include "radio/session/SessionComms.h"
#include "radio/session/SessionHost.h"

#include <algorithm>
#include <utility>

#include "radio/link/TransactionLayer.h"

namespace {

using namespace session;
using Kind = SessionHost::MessageKind;

constexpr std::uint16_t kHardwareCodeParameter = 901;
constexpr char kCannotCommunicate[] = "Programmer unable to communicate with radio.";
constexpr char kAutomaticTerminates[] = "\nAutomatic download will terminate";
constexpr char kAutomaticNotSuccessful[] = "Automatic download not Successful.";
constexpr int kRestoreWaitMs = 5 * 60 * 1000;
constexpr char kRestoreFailed[] =
    "Radio software download process ended, but the customisation could not be restored to the "
    "radio.\nThe radio has its new software without the customisation read from it";
// What the user does about it while the program runs: the customisation read is the open one.
constexpr char kDownloadOpenCustomisation[] = ": download the open customisation to the radio.";
constexpr char kSoftwareNotSent[] =
    "Radio software download process stopped before the software was sent: the radio keeps its "
    "software and customisation.";
constexpr char kRestoreDropped[] =
    "The upgrade has ended: the customisation read from the radio will not be written back to "
    "it.";

// Steps whose dialog and buffers a link hook releases when it ends them: the downloads.
bool IsReleasedStep(int step) {
  return step == STEP_UPLOAD_PARAMETER_LIST || step == STEP_UPLOAD_CUSTOMISATION ||
         (step >= STEP_DOWNLOAD_DISABLED_STATE && step <= STEP_DOWNLOAD_ENGINEERING_MODE) ||
         (step >= STEP_DOWNLOAD_PARAMETER_LIST && step <= STEP_DOWNLOAD_IMAGE) ||
         (step >= STEP_SOFTWARE_HARDWARE_CODE && step <= STEP_SOFTWARE_IMAGE) ||
         (step >= STEP_GPS_FLASH_LOADER && step <= STEP_GPS_ENGINEERING_MODE);
}

}  // namespace

std::string CSessionEngine::Reply::Text(std::size_t max) const {
  if (!data || count <= 0) return {};
  const auto* end = data + std::min<std::size_t>(max, static_cast<std::size_t>(count));
  return std::string(data, std::find(data, end, 0));
}

std::string CSessionEngine::Reply::HardwareCode() const {
  return Text(radio_identity::kHardwareCodeReplyBytes);
}

CSessionEngine::CSessionEngine(SessionHost& host)
    : m_host(host),
      m_rebootTimer(host.CreateTimer([this] { RebootTick(); })),
      m_returnTimer(host.CreateTimer([this] { OnRadioNotBack(); })),
      m_restoreTimer(host.CreateTimer([this] {
        if (m_bRestoreAfterSoftware && m_bAwaitingRestore) EndUpgrade();
      })),
      m_pollTimer(host.CreateTimer([this] {
        RestartPollTimer();
        PollRadio();
      })) {
  RegisterReconnectionSteps();
  RegisterUpgradeIdentitySteps();
}

CSessionEngine::~CSessionEngine() = default;

void CSessionEngine::SetStepHandlers(int step, StepHandlers handlers) {
  m_handlers[step] = std::move(handlers);
}

void CSessionEngine::Start(int firstStep) { Start(firstStep, IssueToken()); }

void CSessionEngine::Start(int firstStep, const radio::LinkToken& token) {
  BeginOperationToken(token);
  if (m_bClosing) return;
  m_interrupted.reset();
  m_nNextStep = firstStep;
  // A step posted by the end of the last reply that has not run yet (the link came back
  // meanwhile) runs this step.
  PostControl();
}

void CSessionEngine::BeginOperationToken(const radio::LinkToken& token) {
  if (m_token != token) EndOperationToken();
  m_token = token;
}

void CSessionEngine::EndOperationToken() { EndToken(std::exchange(m_token, {})); }

int CSessionEngine::PinEntryState() const {
  return m_nPinEntryLinkChanges == LinkChanges() ? m_nPinEntryState : -1;
}

void CSessionEngine::PostControl() {
  // One post runs whatever step is next by then: a second would run it twice.
  if (m_bControlPosted) return;
  m_bControlPosted = true;
  m_host.PostCommsControl();
}

void CSessionEngine::StartAutomaticDownload(int firstStep, AutomaticDownloadFinish finish) {
  m_bAutomaticRun = true;
  m_automaticFinish = std::move(finish);
  m_bDownloadComplete = false;
  Start(firstStep);
}

// Reports the automatic download's outcome once; whatever ends the operation afterwards (the
// program is closing) reports nothing more.
void CSessionEngine::FinishAutomaticDownload(const std::string& report) {
  if (!m_automaticFinish) return;
  const AutomaticDownloadFinish finish = std::move(m_automaticFinish);
  m_automaticFinish = nullptr;
  StopForProgramClose();
  finish(report);
}

void CSessionEngine::StopForProgramClose() {
  m_bClosing = true;
  EndOperationToken();
  for (const radio::LinkToken& token : std::exchange(m_commandTokens, {})) EndToken(token);
  // No question is answered, and no step work goes on, once the program closes.
  NoteRadioChange();
  // A request the link lost is not sent again when it returns.
  DropSavedRequest();
  m_interrupted.reset();
  // No wait ends in a step or a message while the program closes.
  m_returnTimer->Stop();
  m_rebootTimer->Stop();
  m_restoreTimer->Stop();
  m_pollTimer->Stop();
}

bool CSessionEngine::CanSend() const {
  return (m_comms && m_comms->IsDebugTerminalEmulating()) ||
         (m_comms && m_comms->LinkState() == radio::LINK_IDLE);
}

void CSessionEngine::OnCommsControlMsg() {
  m_bControlPosted = false;
  if (m_bClosing) return;
  // Idle sends nothing, so it never needs the link.
  if (m_nNextStep >= STEP_IDLE) {
    if (m_nNextStep == STEP_IDLE) {
      m_nCurrentStep = STEP_IDLE;
      EndOperationToken();
      // Only a download that reached its reboot succeeded; any other end (a refused
      // question, a stopped check) is a failure, never reported as success.
      FinishAutomaticDownload(m_bDownloadComplete ? kAutomaticSucceeded : kAutomaticNotSuccessful);
    }
    return;
  }
  // An operation started while a presence check awaits its reply runs once the reply is in.
  if (PollOutstanding() && m_nNextStep != STEP_POLL) return;
  // The step has run and its request is out: its reply carries the operation on. A post that
  // comes meanwhile (a message box closed after the link came back and the radio began to be
  // read again) has nothing to run.
  if (StepRequestOutstanding()) return;
  if (!CanSend()) {
    CannotSend();
    return;
  }
  m_nCurrentStep = m_nNextStep;
  if (const session::StepRow* row = session::FindStep(m_nCurrentStep)) RunStep(*row);
}

bool CSessionEngine::StepRequestOutstanding() const {
  return m_nNextStep == m_nCurrentStep && m_nReplyTag != STEP_IDLE && m_comms &&
         m_comms->LinkState() == radio::LINK_BUSY;
}

void CSessionEngine::CannotSend() {
  // An automatic download ends here, and the program closes once its message is read: nothing
  // is sent while the message waits.
  if (m_automaticFinish) StopForProgramClose();
  const auto found = m_handlers.find(m_nNextStep);
  if (found != m_handlers.end() && found->second.offline) {
    found->second.offline();
  } else {
    m_host.ShowMessage(Kind::Critical, IsAutomaticDownload()
                                           ? std::string(kCannotCommunicate) + kAutomaticTerminates
                                           : std::string(kCannotCommunicate));
    m_host.CloseProgress();
    FreeOperationData();
  }
  // A presence check that cannot be sent leaves an upgrade waiting for its radio alone.
  if (m_nNextStep != STEP_POLL && (m_bUploadBeforeSoftware || m_bRestoreAfterSoftware))
    EndUpgrade();
  m_nCurrentStep = STEP_IDLE;
  m_nReplyTag = STEP_IDLE;
  m_nNextStep = STEP_IDLE;
  m_bResumed = false;
  EndOperationToken();
  NotifyAbort();
  FinishAutomaticDownload({});
}

void CSessionEngine::RunStep(const session::StepRow& row) {
  RunStepWork([&] { SendStep(row); });
}

void CSessionEngine::SendStep(const session::StepRow& row) {
  const auto found = m_handlers.find(row.step);
  if (found != m_handlers.end() && found->second.prepare) {
    if (!found->second.prepare()) return;
    // A box of the preparation lets the link go on meanwhile (a print dialog): the operation may
    // have been ended, or the link lost, before the user closed it.
    if (IsStepWorkCutShort()) return;
    if (!CanSend()) {
      m_nNextStep = row.step;
      CannotSend();
      return;
    }
  }
  switch (row.progress) {
    case session::Progress::Open:
      m_host.OpenProgress(row.text);
      break;
    case session::Progress::Text:
      if (m_host.HasProgress()) m_host.SetProgressText(row.text);
      break;
    case session::Progress::None:
      break;
  }
  if (row.percent >= 0 && m_host.HasProgress()) m_host.SetProgressPercent(row.percent);

  if (row.request == session::Request::None) {
    EndOperation();
    CommonExit();
    return;
  }
  const int state = SendStepRequest(row);
  if (state < 0) return;
  // Images too: the link lost in the middle of one must end its request here (the link's
  // change from busy to idle), or the operation would wait for its reply for good.
  m_comms->SetLinkState(state);
  m_nReplyTag = row.tag;
}

// Returns the sender's link state, or -1 when the request's data could not be made (the
// operation has then been aborted).
int CSessionEngine::SendStepRequest(const session::StepRow& row) {
  switch (row.request) {
    case session::Request::Command:
      return SendCommand(row.code);
    case session::Request::Byte:
      return SendCommandByte(row.code, static_cast<std::uint8_t>(row.value));
    case session::Request::Word:
      return SendCommandWord(row.code, row.value);
    case session::Request::Block: {
      const auto found = m_handlers.find(row.step);
      if (found == m_handlers.end() || !found->second.data)
        throw "CMainFrame::OnCommsControlMsg: no data for the step's request.";
      std::vector<std::uint8_t> block;
      try {
        block = found->second.data();
      } catch (const CRulesError& error) {
        Tell(Kind::Critical, error.GetMessage());
        AbortComms();
        return -1;
      }
      return SendRequest(row.code, static_cast<std::uint32_t>(block.size()),
                         block.empty() ? nullptr : block.data());
    }
    case session::Request::None:
      break;
  }
  return m_comms->LinkState();
}

int CSessionEngine::OnCommsReply(int event, int count, const std::uint8_t* data, int tag) {
  // No reply is awaited while idle, during the reboot wait, or while the radio is away.
  if (m_nCurrentStep == STEP_IDLE || m_bWaiting || m_bClosing || m_interrupted) return 0;
  const auto found = m_handlers.find(m_nCurrentStep);
  const bool current = RunStepWork([&] {
    if (found != m_handlers.end() && found->second.reply)
      found->second.reply(Reply{event, count, data, tag});
    else
      EndOperation();
  });
  if (current && !m_bWaiting) CommonExit();
  return 0;
}

void CSessionEngine::EndOperation() {
  ThrowIfStepWorkCutShort();
  m_nNextStep = STEP_IDLE;
  m_nReplyTag = STEP_IDLE;
}

void CSessionEngine::CancelPoll() {
  if (m_nCurrentStep != STEP_POLL && m_nNextStep != STEP_POLL) return;
  m_nCurrentStep = m_nNextStep = m_nReplyTag = STEP_IDLE;
  DropSavedRequest();
}

void CSessionEngine::EndPoll() {
  m_nCurrentStep = m_nReplyTag = STEP_IDLE;
  if (m_nNextStep == STEP_POLL)
    m_nNextStep = STEP_IDLE;
  else if (m_nNextStep != STEP_IDLE)
    PostControl();
}

void CSessionEngine::CommonExit() {
  if (m_nNextStep == STEP_IDLE) {
    FreeOperationData();
    // A presence check is no step of an upgrade, which rests while it waits for its radio to
    // come back after its software; any other end of a step leaves it unfinished.
    const bool upgradeRests = m_nCurrentStep == STEP_POLL ||
                              (m_bAwaitingRestore && m_nCurrentStep == STEP_SOFTWARE_IMAGE);
    if ((m_bRestoreAfterSoftware || m_bUploadBeforeSoftware) && !upgradeRests) EndUpgrade();
    if (!m_bRestoreAfterSoftware) m_host.CloseProgress();
    if (m_nCurrentStep != STEP_POLL) m_bResumed = false;
  }
  PostControl();
}

void CSessionEngine::AwaitRestore() {
  m_bAwaitingRestore = true;
  // The reconnection after the radio's restart goes on to the restore.
  NoteRadioRestarts();
  m_restoreTimer->Start(kRestoreWaitMs);
}

// The reading of an upgrade's radio after its restart was cut off: nothing is written yet, and
// the reading starts again once the radio is back, within the wait's time.
void CSessionEngine::AwaitRestoringRadioAgain() {
  m_interrupted.reset();
  m_returnTimer->Stop();
  DropSavedRequest();
  m_nNextStep = m_nCurrentStep = m_nReplyTag = STEP_IDLE;
  EndOperationToken();
  m_restoreTimer->Start(kRestoreWaitMs);
}

void CSessionEngine::NoteRadioRestarts() {
  // Its link goes down and comes up again, however long it is silent meanwhile: it is read as
  // after any re-initialisation.
  SetReinitialising(true);
}

void CSessionEngine::EndUpgrade() {
  // Cleared before the message: its box runs the event loop, where the link may carry on.
  TellUpgradeEnded(AbandonSoftwareDownload());
}

void CSessionEngine::TellUpgradeEnded(const std::string& text) {
  m_host.CloseProgress();
  if (m_host.GetCurrentTab() == kNoTab) m_host.SelectTab(kGeneralTab);  // the pages show again
  if (!text.empty()) m_host.ShowMessage(Kind::Warning, text);
}

std::string CSessionEngine::AbandonSoftwareDownload() {
  const std::string untold = UpgradeNote();
  m_restoreTimer->Stop();
  m_bAwaitingRestore = false;
  m_bRestoreAfterSoftware = false;
  m_bUploadBeforeSoftware = false;
  m_bRestoreWritten = false;
  m_restoreCopy.clear();  // the file stays: the message names it
  m_upgradedRadio = {};
  return untold;
}

std::string CSessionEngine::UpgradeNote(Cut cut) const {
  // Once the customisation is back in the radio, the download's own cut-off says the rest.
  if (m_bRestoreWritten) return {};
  if (m_bRestoreAfterSoftware && m_bAwaitingRestore)
    return kRestoreFailed +
           (cut == Cut::ProgramClosed ? std::string(".") : kDownloadOpenCustomisation) +
           KeptCopyNote(cut);
  if (m_bUploadBeforeSoftware) return kSoftwareNotSent;
  if (m_bRestoreAfterSoftware) return kRestoreDropped + KeptCopyNote(cut);
  return {};
}

// Once the program has closed, no customisation is open: the user is told where to find the one
// read from the radio.
std::string CSessionEngine::KeptCopyNote(Cut cut) const {
  if (m_restoreCopy.empty()) return {};
  const std::string kept = "\nThe customisation read from the radio is kept in " + m_restoreCopy;
  if (cut == Cut::ProgramClosed)
    return kept +
           ": once the program is started again, open that file and download it to the "
           "radio.";
  return kept + ".";
}

bool CSessionEngine::RestoreAwaitsRadio(int step) const {
  return m_bRestoreAfterSoftware && m_bAwaitingRestore && !m_bRestoreWritten &&
         step != STEP_DOWNLOAD_IMAGE;
}

void CSessionEngine::NoteRestoreWritten() {
  m_bRestoreWritten = true;
  if (!m_restoreCopy.empty()) restore_copy::Remove(std::exchange(m_restoreCopy, {}));
}

void CSessionEngine::FreeOperationData() {
  m_gpsLoaderData.clear();
  m_gpsAppData.clear();
  if (m_releaseSoftwareImage) m_releaseSoftwareImage();
}

void CSessionEngine::NoteParameterListChecked(CustomisationStore& document,
                                              bool replacementNumbering) {
  m_bReplacementNumbering = replacementNumbering;
  if (m_keyMaterial == KeyMaterial::Absent) SetKeyMaterialVisible(document, false);
}

void CSessionEngine::RebootWait(bool retitle, std::function<void()> afterWait) {
  m_afterRebootWait = std::move(afterWait);
  m_host.SelectTab(kGeneralTab);
  if (retitle && m_host.HasProgress()) m_host.SetProgressText("Rebooting Radio");
  m_rebootPercents = {99, 80, 60, 40, 20};
  m_bWaiting = true;
  m_bRestartedRadioBack = false;
  RebootTick();
}

// One second of the reboot wait: the next mark of the bar, or the end of the wait.
void CSessionEngine::RebootTick() {
  if (!m_rebootPercents.empty()) {
    if (m_host.HasProgress()) m_host.SetProgressPercent(m_rebootPercents.back());
    m_rebootPercents.pop_back();
    m_rebootTimer->Start(m_rebootPauseMs);
    return;
  }
  // A radio back from its restart already is read again on the link it is up on.
  const bool radioBack = std::exchange(m_bRestartedRadioBack, false) && m_comms &&
                         m_comms->LinkState() == radio::LINK_IDLE;
  FinishRebootWait(!radioBack);
  // After what the wait's end has posted: whoever waits for the operation's end hears of it first.
  if (radioBack) m_host.Post([this] { ReadRestartedRadio(); });
}

void CSessionEngine::FinishRebootWait(bool restartLink) {
  m_rebootTimer->Stop();
  m_rebootPercents.clear();
  m_bWaiting = false;
  DropSavedRequest();
  // Not step work: the wait may end while a box of an operation that ended is open.
  m_nNextStep = m_nReplyTag = STEP_IDLE;
  m_host.CloseProgress();
  // The idle step is posted before the link restarts: the link-up that follows starts the
  // reconnection, whose first step must not be run a second time by this post.
  CommonExit();
  SetReinitialising(true);
  if (restartLink && m_comms) m_comms->SetLinkState(m_comms->ResetLink());
  if (m_afterRebootWait) m_host.Post(std::exchange(m_afterRebootWait, nullptr));
}

void CSessionEngine::RestartPollTimer() { m_pollTimer->Start(m_pollIntervalMs); }

void CSessionEngine::StopPolling() { m_pollTimer->Stop(); }

void CSessionEngine::SetPollInterval(int milliseconds) {
  m_pollIntervalMs = milliseconds;
  if (m_pollTimer->IsActive()) RestartPollTimer();
}

void CSessionEngine::PollRadio() {
  if (m_bClosing) return;
  if (m_comms && m_comms->RetryPortOpen()) return;
  // An operation started but not yet run (its step is posted) is not replaced by the check.
  if (m_comms && m_comms->LinkState() == radio::LINK_IDLE && m_nCurrentStep == STEP_IDLE &&
      m_nNextStep == STEP_IDLE && m_nReplyTag == STEP_IDLE && !m_interrupted &&
      !m_comms->HasSecondaryHost())
    Start(std::exchange(m_bReconnectionDue, false) ? STEP_RECONNECT_HARDWARE_CODE : STEP_POLL);
}

void CSessionEngine::OnClientDialogClosed() {
  if (m_bReconnectionDue) PollRadio();
}

void CSessionEngine::OnOperationComplete(int what) {
  switch (what) {
    case 1:
      SetStatusText("Radio software download process ended.");
      break;
    case 2: {
      std::string warnings;
      if (m_nDownloadWarnings & 2) warnings += "Warning Could not set Master Pin\n";
      if (m_nDownloadWarnings & 4) warnings += "Warning Could not set Master Reset Pin\n";
      if (m_nDownloadWarnings & 8) warnings += "Warning Could Write SCK Material\n";
      if (!warnings.empty()) m_host.ShowMessage(Kind::Info, warnings);
      if (m_bRestoreAfterSoftware) {
        m_bRestoreAfterSoftware = false;
        m_bAwaitingRestore = false;
        m_bRestoreWritten = false;
        m_restoreTimer->Stop();
        SetStatusText("Radio software download process ended and Customisation Restored.");
      } else {
        SetStatusText("Customisation Download Complete");
      }
      break;
    }
    case 3:
      SetStatusText("GPS Software Download Complete");
      break;
    default:
      return;
  }
  m_host.Beep();
}

void CSessionEngine::OnStartCommsSessionMsg() {
  if (!m_comms || m_comms->LinkState() != radio::LINK_IDLE) {
    m_host.ShowMessage(Kind::Critical, kCannotCommunicate);
    return;
  }
  m_nCurrentSession = m_nSessionType;
  switch (m_nCurrentSession) {
    case 0: {
      const std::uint8_t hardwareCode[] = {kHardwareCodeParameter >> 8,
                                           kHardwareCodeParameter & 0xFF};
      m_comms->SetLinkState(
          SendRequest(radio::MSG_READ_PARAMETER, sizeof hardwareCode, hardwareCode));
      break;
    }
    case 1:
      m_comms->SetLinkState(SendCommandByte(radio::MSG_READ_ADC, 0));
      break;
    default:
      break;
  }
}

// The reconnection sequence: after a link initialisation or a reboot the radio is read again.
void CSessionEngine::RegisterReconnectionSteps() {
  SetStepHandlers(STEP_RECONNECT_HARDWARE_CODE, OnReply([this](const Reply& reply) {
                    if (!reply.IsGood()) {
                      EndOperation();
                      return;
                    }
                    // This may be another radio: its key material is known again after its own
                    // read.
                    m_keyMaterial = KeyMaterial::Unknown;
                    try {
                      m_host.ApplyRadioHardwareCode(reply.HardwareCode());
                      SetNextStep(STEP_RECONNECT_DISABLED_STATE);
                    } catch (const CRulesError&) {
                      Tell(Kind::Critical, "Read Hardware Code Failed");
                      AbortComms();
                    }
                  }));
  SetStepHandlers(STEP_RECONNECT_DISABLED_STATE, OnReply([this](const Reply& reply) {
                    const std::string data = reply.data
                                                 ? std::string(reply.data, reply.data + reply.count)
                                                 : std::string();
                    if (m_host.CheckTerminalDisabled(reply.event, data))
                      EndOperation();
                    else
                      SetNextStep(STEP_RECONNECT_PARAMETER_LIST);
                  }));
  // The parameter-list check replaces this handler with its own.
  SetStepHandlers(STEP_RECONNECT_PARAMETER_LIST,
                  OnReply([this](const Reply&) { SetNextStep(STEP_RECONNECT_SECURITY); }));
  SetStepHandlers(STEP_POLL, OnReply([this](const Reply&) { EndPoll(); }));
  SetStepHandlers(STEP_RECONNECT_SECURITY, OnReply([this](const Reply& reply) {
                    m_nPinEntryState =
                        reply.IsGood() && reply.count >= 2 ? (reply.data[1] & 3) : -1;
                    m_nPinEntryLinkChanges = LinkChanges();
                    SetNextStep(STEP_RECONNECT_SSCK);
                  }));
  SetStepHandlers(STEP_RECONNECT_SSCK, OnReply([this](const Reply& reply) {
                    NoteKeyMaterialRead(reply.IsGood());
                    if (m_ssckVisibility) m_ssckVisibility(reply.IsGood());
                    // After an upgrade's software the customisation is restored, once the radio
                    // back has shown that it is the one upgraded.
                    if (m_bRestoreAfterSoftware && m_bAwaitingRestore) {
                      SetNextStep(STEP_RESTORE_SERIAL_NUMBER);
                      return;
                    }
                    m_host.CloseProgress();
                    EndOperation();
                  }));
}

// CAlignComms as the main frame answers it.

void CSessionEngine::SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length,
                                         const std::uint8_t* data, int) {
  if (m_comms && m_comms->DebugTerminal())
    m_comms->DebugTerminal()->SendToSecondaryHost(code, 0, length, data, 0);
}

bool CSessionEngine::IsSecondaryHostActive() {
  return m_comms && m_comms->IsDebugTerminalEmulating();
}

void CSessionEngine::AbortComms() { AbortOperation(nullptr, kAutomaticAborted); }

void CSessionEngine::RefuseOperation(const std::string& text) {
  Tell(Kind::Critical, text);
  AbortOperation(nullptr, text);
}

void CSessionEngine::AbortOperation(std::string* untold, const std::string& automaticReport) {
  if (m_host.HasProgress()) {
    m_host.CloseProgress();
    FreeOperationData();
  }
  if (m_host.GetCurrentTab() == kNoTab) m_host.SelectTab(kGeneralTab);
  m_nNextStep = m_nCurrentStep = m_nReplyTag = STEP_IDLE;
  EndOperationToken();
  m_rebootTimer->Stop();
  m_returnTimer->Stop();
  m_bWaiting = false;
  m_bResumed = false;
  m_afterRebootWait = nullptr;
  // An abandoned request must never be sent again by a later reconnection.
  DropSavedRequest();
  m_interrupted.reset();
  if (untold)
    *untold = AbandonSoftwareDownload();
  else
    EndUpgrade();
  NotifyAbort();
  // Every abort ends an unattended run, whichever step failed.
  FinishAutomaticDownload(automaticReport);
}

void CSessionEngine::NotifyAbort() {
  for (const auto& listener : m_abortListeners) listener();
}

// A radio that went or came back while the user was asked has ended the operation before the
// answer (Ask): Retry sends the request again only to the radio that answered busy.
void CSessionEngine::ContinueComms() { m_host.PostCommsControl(); }

void CSessionEngine::InitComms() { m_host.PostInitComms(); }

void CSessionEngine::SetStatusText(const std::string& text) { m_host.SetStatusText(text); }

// A failure reply without a failure code, or with one this program does not know, would leave
// the running operation waiting for a reply that never comes: it is aborted like an
// unspecified failure (the presence check just ends; while idle it is ignored). A read of the
// radio's identity that the radio withholds goes on to its step, without that part.
int CSessionEngine::OnErrorReply(int event, int count, const std::uint8_t* data, int tag) {
  // A request the radio answered busy was not lost: only Retry sends it again, and only to the
  // radio that answered.
  if (count >= 1 && data[0] == COMMS_FAIL_BUSY) DropSavedRequest();
  if (session::IsIdentityRead(m_nReplyTag) &&
      radio_identity::IsWithheld(data, count > 0 ? static_cast<std::size_t>(count) : 0)) {
    DropSavedRequest();
    OnCommsReply(event, count, data, tag);
    return 1;
  }
  if (count >= 1 && data[0] >= COMMS_FAIL_UNSPECIFIED && data[0] <= COMMS_FAIL_SOFTWARE_INCOMPLETE)
    return 0;
  if (m_nCurrentStep == STEP_IDLE) return 1;  // nothing waits for it
  if (m_nCurrentStep == STEP_POLL) {
    EndPoll();
    return 1;
  }
  Tell(Kind::Warning, kUnspecifiedFailureText);
  AbortComms();
  return 1;
}

int CSessionEngine::OnSoftwareIncomplete() {
  if (m_nCurrentStep == STEP_SOFTWARE_HARDWARE_CODE) {
    m_bSoftwareIncomplete = true;
    return 1;
  }
  // The presence check's reply goes on to its own end.
  return m_nCurrentStep == STEP_POLL ? 1 : 0;
}

int CSessionEngine::OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) {
  const int detail = count >= 2 ? data[1] : -1;
  const session::UnspecifiedFailureAction action =
      session::UnspecifiedFailureFor(m_nReplyTag, detail);
  switch (action.kind) {
    case session::UnspecifiedFailureAction::Kind::Standard:
      return 0;
    case session::UnspecifiedFailureAction::Kind::PassOn:
      if (!action.text.empty()) Tell(Kind::Warning, action.text);
      m_nDownloadWarnings |= action.downloadWarning;
      DropSavedRequest();
      OnCommsReply(event, count, data, tag);
      return 1;
    case session::UnspecifiedFailureAction::Kind::Abort:
      Tell(Kind::Warning, action.text);
      AbortComms();
      return 1;
  }
  return 0;
}

int CSessionEngine::OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) {
  if (m_nReplyTag == STEP_GPS_ENGINEERING_MODE && mode == RADIO_MODE_ENGINEERING) {
    DropSavedRequest();
    OnCommsReply(event, count, data, tag);
    return 1;
  }
  // A radio switched off and on in the middle of the operation came back in another mode: the
  // operation cannot go on where it stood, and the user is told what the radio may hold.
  if (m_bResumed && FindCutOff(m_nCurrentStep)) {
    const std::string text = CutOffOperation(m_nCurrentStep);
    Start(STEP_RECONNECT_HARDWARE_CODE);  // the radio is read again as it is now
    if (!text.empty()) m_host.ShowMessage(Kind::Warning, text);
    return 1;
  }
  // The abort that follows the mode's warning ends an upgrade and says what it leaves undone.
  ReleaseOperation();
  m_nNextStep = m_nCurrentStep = m_nReplyTag = STEP_IDLE;
  return 0;
}

bool CSessionEngine::ReleaseOperation() {
  if (!m_host.HasProgress() || !IsReleasedStep(m_nCurrentStep)) return false;
  m_host.CloseProgress();
  FreeOperationData();
  return true;
}
