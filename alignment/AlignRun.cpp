#include "alignment/AlignRun.h"

#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignWrites.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/RadioIdentity.h"

namespace {

constexpr char kRequestRejected[] = "Communications request rejected.";
constexpr char kSessionEnded[] =
    "The alignment session has ended: nothing of it has been sent to the radio connected now, "
    "which needs a session of its own. Open a new session to align it.";
constexpr char kWriteRefused[] =
    "The link to the radio went or came back, so the radio connected now may not be the radio of "
    "this alignment session: the page's request was not sent, and nothing more of the session "
    "was written to the radio. Press OK to start the page again once the radio is connected.";

}  // namespace

CAlignRun::CAlignRun(AlignRunHost& host, int hostType, AlignRunView* view)
    : m_host(host),
      m_tests(host.RadioTests()),
      m_view(view),
      m_nHostType(hostType),
      m_alive(std::make_shared<CAlignRun*>(this)) {
  m_tests.DropKeeper();  // this run takes over a switch-off that a page left
  m_host.SetCommsClient(this, hostType);
  if (m_tests.IsAnyOn()) StartSwitchingOff();
}

// A run made since (the tool's check of the radio, a page) keeps the replies it has taken over.
CAlignRun::~CAlignRun() {
  if (m_host.CommsClient() == this) m_host.SetCommsClient(nullptr, 0);
  if (m_tests.IsAnyOn() && !m_bKeeper) m_tests.KeepSwitchingOff(m_host, m_nHostType);
}

void CAlignRun::SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length,
                                    const std::uint8_t* data, int) {
  m_host.SendToSecondaryHost(code, length, data);
}

bool CAlignRun::IsSecondaryHostActive() { return m_host.IsSecondaryHostActive(); }

void CAlignRun::InitComms() { m_host.InitComms(); }

void CAlignRun::SetStatusText(const std::string& text) {
  if (m_view)
    m_view->SetStatusText(text);
  else
    m_host.SetStatusText(text);
}

void CAlignRun::PostGuarded(std::function<void()> call) {
  m_host.Post([alive = std::weak_ptr<CAlignRun*>(m_alive), call = std::move(call)] {
    if (alive.lock()) call();
  });
}

void CAlignRun::PostStep() {
  if (m_bStepPosted) return;
  m_bStepPosted = true;
  PostGuarded([this] {
    m_bStepPosted = false;
    OnStepMessage();
  });
}

bool CAlignRun::IsLinkReady() const { return m_host.GetLinkState() == radio::LINK_IDLE; }

void CAlignRun::BeginRun() {
  m_bRunning = true;
  m_bAborted = false;
  m_bStepsBegun = false;
  m_nIdentityRead = -1;
  m_bConfirmFirst = BelongsToSession();
  m_tests.WaitForLinkUp(false);  // asked again: a switch-off left unanswered is tried again
}

void CAlignRun::FinishRun(int code) {
  m_host.CloseProgress();
  Close(code);
}

template <typename Sender>
void CAlignRun::Send(std::uint8_t code, const std::vector<std::uint8_t>& data, Sender send) {
  m_tests.NoteRequest(code, data);
  const int state = send();
  if (state != radio::kRequestRefused) m_host.SetLinkState(state);
}

radio::LinkToken CAlignRun::RunToken() const { return m_host.SessionRadio().Token(); }

radio::LinkToken CAlignRun::RequestToken() const { return RunToken(); }

session::BoxOwner CAlignRun::RunOwner() const {
  return [token = RunToken()] { return IsTokenLive(token); };
}

// While the run reads the radio to confirm it, it holds no live token yet: its Retry question then
// belongs to the link as it is when asked.
bool CAlignRun::WarnUser(const std::string& text, bool retryCancel) {
  const auto warn = [&] { return CAlignComms::WarnUser(text, retryCancel); };
  session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
  if (!retryCancel) return presenter.Show(session::BoxKind::Message, {}, warn).value_or(false);
  const bool reading = !IsTokenLive(RunToken());
  const radio::LinkToken asked = reading ? IssueToken() : RunToken();
  const bool retry =
      presenter
          .Show(
              session::BoxKind::Question, [asked] { return IsTokenLive(asked); }, warn)
          .value_or(false);
  if (reading) EndToken(asked);
  return retry;
}

void CAlignRun::OnRequestRefused() {
  if (m_bSwitchingOff) {
    // The token ended as the switch-off went: the radio is read again before the next try.
    m_tests.NoteUnanswered();
    return PostStep();
  }
  if (!m_bRunning) return;
  m_host.ShowMessage(AlignRunHost::MessageKind::Warning, kWriteRefused);
  AbortComms();
}

bool CAlignRun::EndsWithoutSession() {
  if (!BelongsToSession() || m_host.SessionRadio().Identity()) return false;
  m_host.ShowMessage(AlignRunHost::MessageKind::Warning, kSessionEnded);
  AbortComms();
  return true;
}

int CAlignRun::OnComsReply(int event, int count, const std::uint8_t* data, int tag, int* oldState,
                           int* newState) {
  // A change of the link is no work of the run's: it may be what ends its token.
  if (!data) return CAlignComms::OnComsReply(event, count, data, tag, oldState, newState);
  const session::CBoxPresenter::Scope scope(RunOwner());
  return CAlignComms::OnComsReply(event, count, data, tag, oldState, newState);
}

void CAlignRun::Request(std::uint8_t code) {
  Send(code, {}, [&] { return SendCommand(code); });
}

void CAlignRun::RequestByte(std::uint8_t code, std::uint8_t value) {
  Send(code, {value}, [&] { return SendCommandByte(code, value); });
}

void CAlignRun::RequestBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second) {
  Send(code, {first, second}, [&] { return SendCommandBytes(code, first, second); });
}

void CAlignRun::RequestWord(std::uint8_t code, std::uint16_t value) {
  const std::vector<std::uint8_t> word = {static_cast<std::uint8_t>(value >> 8),
                                          static_cast<std::uint8_t>(value)};
  Send(code, word, [&] { return SendCommandWord(code, value); });
}

void CAlignRun::RequestData(std::uint8_t code, const std::vector<std::uint8_t>& data) {
  Send(code, data, [&] {
    return SendRequest(code, static_cast<std::uint32_t>(data.size()),
                       data.empty() ? nullptr : data.data());
  });
}

void CAlignRun::RequestParameterWrite(std::uint8_t request, int parameter) {
  CAlignParamStore* store = m_host.GetAlignParamStore();
  if (!store) {  // the session's store has gone: it has nothing to write
    m_host.ShowMessage(AlignRunHost::MessageKind::Warning, kSessionEnded);
    return AbortComms();
  }
  // The general parameter write names its parameter; the others are each one parameter's own.
  RequestData(request, request == radio::MSG_WRITE_PARAMETER
                           ? AlignNumberedWriteData(*store, parameter)
                           : AlignWriteData(*store, parameter));
}

void CAlignRun::OnStepMessage() {
  const session::CBoxPresenter::Scope scope(RunOwner());
  if (!m_bSwitchingOff) {
    if (m_bRunning) TakeStep();
    return;
  }
  if (!m_tests.IsAnyOn()) return FinishSwitchingOff();
  if (SwitchNextTestOff() || !SwitchOffWaitsForLink()) return;
  // Nothing can go out until the link is back: a closing page does not wait for it, and a run
  // started meanwhile meets the missing link in its own step.
  if (m_bClosePending) {
    m_bClosePending = false;
    EndView(m_nCloseCode);
  }
  if (m_bRunning) TakeStep();
}

void CAlignRun::TakeStep() {
  if (m_nIdentityRead >= 0 ||
      (std::exchange(m_bConfirmFirst, false) && m_host.SessionRadio().ToConfirm()))
    return ReadIdentity();
  if (EndsWithoutSession()) return;
  m_bStepsBegun = true;
  OnStep();
}

void CAlignRun::ReadIdentity() {
  if (m_nIdentityRead < 0) {
    m_nIdentityRead = 0;
    m_connected = {};
  }
  if (!IsLinkReady()) {
    m_host.ShowMessage(AlignRunHost::MessageKind::Critical, prep_text::kCannotCommunicate);
    return AbortComms();
  }
  RequestWord(radio::MSG_READ_PARAMETER,
              static_cast<std::uint16_t>(AlignRadioIdentity::kReads[m_nIdentityRead]));
}

// After the last read: the session's radio goes on with the switch-offs and the run; another radio
// ends the page and the session, and gets nothing of it. The tests it would have switched off were
// the session's radio's, and went with it.
void CAlignRun::TakeIdentity(int count, const std::uint8_t* data) {
  m_connected.Take(AlignRadioIdentity::kReads[m_nIdentityRead], count, data);
  if (++m_nIdentityRead < static_cast<int>(std::size(AlignRadioIdentity::kReads)))
    return PostStep();
  m_nIdentityRead = -1;
  CAlignSessionRadio& session = m_host.SessionRadio();
  if (session.Identity() && session.Identity()->IsSameRadio(m_connected)) {
    session.Confirm();
    return PostStep();
  }
  m_tests.Forget();
  m_bRunning = false;
  const int code = std::exchange(m_bClosePending, false) ? m_nCloseCode : alignEndCancel;
  if (std::exchange(m_bSwitchingOff, false)) OnSwitchedOff();
  FinishRun(code);
  if (session.Identity()) m_host.EndSessionOnAnotherRadio(m_connected);
}

void CAlignRun::AbortComms() { EndAborted(false); }

void CAlignRun::EndAborted(bool cutOff) {
  if (m_bSwitchingOff) {
    // A refused switch-off counts as answered; the others go on. The run's own request that
    // failed while the tests were being switched off changes nothing, nor does the lost link.
    if (m_tests.IsSwitchOffOutstanding()) m_tests.NoteAnswered();
    if (m_bRunning) AbandonRun();
    PostStep();
    return;
  }
  const bool tell = cutOff && m_bRunning && m_bStepsBegun;
  m_bRunning = false;
  m_nIdentityRead = -1;
  DropSavedRequest();  // the run is over: its last request is not sent again at link-up
  // The switch-offs go out as soon as the link carries them, the user's message open or not.
  if (m_tests.IsAnyOn()) StartSwitchingOff();
  // A line that goes ends the request and then the connection: the run ends once.
  if (!std::exchange(m_bAborted, true)) {
    if (tell) TellCutOff();
    OnRunAborted();
  }
}

void CAlignRun::TellCutOff() {
  const session::StepCutOff cutOff = CutOff();
  if (cutOff.activity.empty() && !cutOff.told) return;
  m_host.ShowMessage(AlignRunHost::MessageKind::Warning, session::LinkLostText(cutOff));
}

int CAlignRun::OnCommsReply(int, int count, const std::uint8_t* data, int) {
  m_tests.NoteAnswered();
  if (m_nIdentityRead >= 0)
    TakeIdentity(count, data);
  else if (m_bSwitchingOff)
    PostStep();  // the next switch-off, or the end of it
  else if (m_bRunning && !EndsWithoutSession())
    OnReply(count, data);
  return 1;
}

int CAlignRun::PreComsReply(int event, int count, const std::uint8_t* data, int tag, int*, int*) {
  const bool readsIdentity =
      m_nIdentityRead >= 0 || (m_bRunning && !m_bSwitchingOff && ReadsIdentity());
  const bool identityWithheld =
      readsIdentity && event == -1 &&
      radio_identity::IsWithheld(data, count > 0 ? static_cast<std::size_t>(count) : 0);
  if (!identityWithheld) return 0;
  DropSavedRequest();
  return OnCommsReply(0, 0, nullptr, tag);
}

int CAlignRun::OnRequestRejected() {
  SetStatusText(kRequestRejected);
  if (!m_bSwitchingOff) {
    m_tests.NoteUnanswered();
    EndAborted(true);
    return 1;
  }
  // An unanswered switch-off is not given up, for the line may have gone with it: it goes out
  // again at the next link-up, once the radio back has been read, and a run that waited behind it
  // ends. The run's own request that went unanswered changes nothing.
  m_nIdentityRead = -1;
  if (m_tests.IsSwitchOffOutstanding()) {
    m_tests.WaitForLinkUp(true);
    if (m_bRunning) AbandonRun();
  }
  m_tests.NoteUnanswered();
  PostStep();
  return 1;
}

int CAlignRun::CutOffIfRunning() {
  if (m_bRunning && !m_bSwitchingOff) EndAborted(true);
  return 0;  // the standard status text and re-initialisation follow
}

int CAlignRun::OnLinkDown() { return CutOffIfRunning(); }

int CAlignRun::OnConnectionLost() { return CutOffIfRunning(); }

int CAlignRun::OnCannotTalk() { return CutOffIfRunning(); }

void CAlignRun::OnLinkUp() {
  m_tests.WaitForLinkUp(false);
  m_nIdentityRead = -1;  // a reading under way is of the radio that was connected
  m_host.CommsReinitialised();
  DropSavedRequest();  // nothing the link lost goes out again: the radio back may be another
  if (m_bRunning && m_bSwitchingOff)
    AbandonRun();
  else if (m_bRunning)
    EndAborted(true);
  // The switch-offs go first, once the radio back is known to be the session's.
  if (m_bSwitchingOff || m_tests.IsAnyOn()) StartSwitchingOff();
}

int CAlignRun::OnCommsReinitialised() {
  OnLinkUp();
  return 0;
}

void CAlignRun::AbandonRun() {
  m_bRunning = false;
  m_bAborted = true;
  m_nIdentityRead = -1;
  OnRunAborted();
}

// The tests are the session radio's: they are switched off under the session's token, and a radio
// that may be another is read first. With no radio left to the session (it ended on another one),
// they went with it.
bool CAlignRun::SwitchNextTestOff() {
  if (!IsLinkReady() || m_tests.IsWaitingForLinkUp()) return false;
  const std::uint8_t off = m_tests.NextSwitchOff();
  if (off == 0) return false;
  const CAlignSessionRadio& session = m_host.SessionRadio();
  if (!session.Identity()) {
    m_tests.Forget();
    PostStep();
  } else if (m_nIdentityRead >= 0 || session.ToConfirm()) {
    ReadIdentity();
  } else if (off == CAlignRadioTests::kBiasAdjustment) {
    RequestWord(off, CAlignRadioTests::kAdjustmentStop);
  } else {
    Request(off);
  }
  return true;
}

bool CAlignRun::SwitchOffWaitsForLink() const {
  return m_tests.IsWaitingForLinkUp() || m_host.GetLinkState() < radio::LINK_IDLE;
}

// Posted, as inside a reply's handling the frame still counts the link busy.
void CAlignRun::StartSwitchingOff() {
  m_bSwitchingOff = true;
  PostStep();
}

void CAlignRun::FinishSwitchingOff() {
  m_bSwitchingOff = false;
  OnSwitchedOff();
  if (m_bClosePending) {
    m_bClosePending = false;
    EndView(m_nCloseCode);
    return;
  }
  if (m_bRunning) PostStep();  // a run started while the tests were going off goes on now
}

void CAlignRun::Close(int code) {
  m_bRunning = false;
  m_nIdentityRead = -1;
  if (m_tests.IsAnyOn() && !SwitchOffWaitsForLink()) {
    m_bClosePending = true;
    m_nCloseCode = code;
    StartSwitchingOff();
    return;
  }
  EndView(code);
}

void CAlignRun::EndView(int code) {
  if (m_view) m_view->EndPage(code);
}
