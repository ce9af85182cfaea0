#include "alignment/AlignRun.h"

#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignWrites.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr char kRequestRejected[] = "Communications request rejected.";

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

CAlignRun::~CAlignRun() {
  m_host.SetCommsClient(nullptr, 0);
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
  m_tests.WaitForLinkUp(false);  // asked again: a switch-off left unanswered is tried again
}

void CAlignRun::FinishRun(int code) {
  m_host.CloseProgress();
  Close(code);
}

template <typename Sender>
void CAlignRun::Send(std::uint8_t code, Sender send) {
  m_tests.NoteRequest(code);
  m_host.SetLinkState(send());
}

void CAlignRun::Request(std::uint8_t code) {
  Send(code, [&] { return SendCommand(code); });
}

void CAlignRun::RequestByte(std::uint8_t code, std::uint8_t value) {
  Send(code, [&] { return SendCommandByte(code, value); });
}

void CAlignRun::RequestBytes(std::uint8_t code, std::uint8_t first, std::uint8_t second) {
  Send(code, [&] { return SendCommandBytes(code, first, second); });
}

void CAlignRun::RequestWord(std::uint8_t code, std::uint16_t value) {
  Send(code, [&] { return SendCommandWord(code, value); });
}

void CAlignRun::RequestData(std::uint8_t code, const std::vector<std::uint8_t>& data) {
  Send(code, [&] {
    return SendRequest(code, static_cast<std::uint32_t>(data.size()),
                       data.empty() ? nullptr : data.data());
  });
}

void CAlignRun::RequestParameterWrite(std::uint8_t request, int parameter) {
  CAlignParamStore& store = *m_host.GetAlignParamStore();
  // The general parameter write names its parameter; the others are each one parameter's own.
  RequestData(request, request == radio::MSG_WRITE_PARAMETER
                           ? AlignNumberedWriteData(store, parameter)
                           : AlignWriteData(store, parameter));
}

void CAlignRun::OnStepMessage() {
  if (!m_bSwitchingOff) {
    if (m_bRunning) OnStep();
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
  if (m_bRunning) OnStep();
}

void CAlignRun::AbortComms() {
  if (m_bSwitchingOff) {
    // A refused switch-off counts as answered; the others go on. The run's own request that
    // failed while the tests were being switched off changes nothing, nor does the lost link.
    if (m_tests.IsSwitchOffOutstanding()) m_tests.NoteAnswered();
    if (m_bRunning) AbandonRun();
    PostStep();
    return;
  }
  m_bRunning = false;
  DropSavedRequest();  // the run is over: its last request is not sent again at link-up
  // A line that goes ends the request and then the connection: the run ends once.
  if (!std::exchange(m_bAborted, true)) OnRunAborted();
  if (m_tests.IsAnyOn()) StartSwitchingOff();
}

int CAlignRun::OnCommsReply(int, int count, const std::uint8_t* data, int) {
  m_tests.NoteAnswered();
  if (m_bSwitchingOff)
    PostStep();  // the next switch-off, or the end of it
  else if (m_bRunning)
    OnReply(count, data);
  return 1;
}

int CAlignRun::OnRequestRejected() {
  SetStatusText(kRequestRejected);
  if (!m_bSwitchingOff) {
    m_tests.NoteUnanswered();
    AbortComms();
    return 1;
  }
  // An unanswered switch-off is not given up, for the line may have gone with it: it goes out
  // again at the next link-up, and a run that waited behind it ends. The run's own request that
  // went unanswered changes nothing.
  if (m_tests.IsSwitchOffOutstanding()) {
    m_tests.WaitForLinkUp(true);
    if (m_bRunning) AbandonRun();
  }
  m_tests.NoteUnanswered();
  PostStep();
  return 1;
}

void CAlignRun::OnLinkUp() {
  m_tests.WaitForLinkUp(false);
  if (!m_bSwitchingOff && !m_tests.IsAnyOn()) return;
  DropSavedRequest();  // the switch-off goes first, not the request the link lost
  if (m_bRunning) AbandonRun();
  StartSwitchingOff();
}

int CAlignRun::OnCommsReinitialised() {
  OnLinkUp();
  m_host.CommsReinitialised();
  return 0;
}

void CAlignRun::AbandonRun() {
  m_bRunning = false;
  m_bAborted = true;
  OnRunAborted();
}

bool CAlignRun::SwitchNextTestOff() {
  if (!IsLinkReady() || m_tests.IsWaitingForLinkUp()) return false;
  const std::uint8_t off = m_tests.NextSwitchOff();
  if (off == 0) return false;
  Request(off);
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
