#include "alignment/qt/AlignCommsPage.h"

#include <QVBoxLayout>

#include "alignment/AlignSequencer.h"
#include "alignment/AlignWrites.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/MainFrame.h"
#include "app/StatusBarWithButton.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"

namespace {

constexpr std::uint8_t kTransmitterOn = 107;
constexpr std::uint8_t kTransmitterOff = 108;
constexpr std::uint8_t kRxTestOn = 109;
constexpr std::uint8_t kRxTestOff = 110;

}  // namespace

CAlignCommsPage::CAlignCommsPage(CAlignmentTool& tool, int hostType, const QString& title,
                                 bool statusBarButton)
    : QDialog(&tool.Frame()),
      m_tool(tool),
      m_statusBar(new CStatusBarWithButton(this, statusBarButton, this)),
      m_body(new QVBoxLayout) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_body);
  layout->addWidget(m_statusBar);
  m_tool.Frame().Comms().SetSecondaryHost(this, hostType);
  m_tool.Frame().RadioSession().RadioDialogs().RecreateDebugTerminal(this);
}

CAlignCommsPage::~CAlignCommsPage() {
  m_tool.Frame().Comms().SetSecondaryHost(nullptr, 0);
  m_tool.Frame().RadioSession().RadioDialogs().RecreateDebugTerminal(nullptr);
}

void CAlignCommsPage::SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length,
                                          const std::uint8_t* data, int) {
  m_tool.Frame().Session().SendToSecondaryHost(code, 0, length, data, 0);
}

bool CAlignCommsPage::IsSecondaryHostActive() {
  return m_tool.Frame().Session().IsSecondaryHostActive();
}

void CAlignCommsPage::InitComms() { m_tool.Frame().PostFrameMessage(CMainFrame::InitComms); }

void CAlignCommsPage::SetStatusText(const std::string& text) { m_statusBar->SetText(text); }

void CAlignCommsPage::PostCommsControl() {
  QMetaObject::invokeMethod(this, &CAlignCommsPage::OnCommsControlMessage, Qt::QueuedConnection);
}

bool CAlignCommsPage::IsLinkReady() const {
  return m_tool.Frame().GetLinkState() == radio::LINK_IDLE;
}

void CAlignCommsPage::SetLinkState(int state) { m_tool.Frame().SetLinkState(state); }

void CAlignCommsPage::SendParameterWrite(std::uint8_t request, int parameter) {
  const std::vector<std::uint8_t> data = AlignWriteData(*m_tool.GetAlignParamStore(), parameter);
  SetLinkState(SendRequest(request, static_cast<std::uint32_t>(data.size()), data.data()));
}

// A test counts as on from its request, so that a request whose reply is lost is switched off
// too; it counts as off once the radio has answered the switch-off.
void CAlignCommsPage::SendTestRequest(std::uint8_t code) {
  if (code == kTransmitterOn) m_bTxOn = true;
  if (code == kRxTestOn) m_bRxOn = true;
  m_nTestRequest = code;
  SetLinkState(SendCommand(code));
}

void CAlignCommsPage::SendTransmitterOn() { SendTestRequest(kTransmitterOn); }
void CAlignCommsPage::SendTransmitterOff() { SendTestRequest(kTransmitterOff); }
void CAlignCommsPage::SendRxTestOn() { SendTestRequest(kRxTestOn); }
void CAlignCommsPage::SendRxTestOff() { SendTestRequest(kRxTestOff); }

void CAlignCommsPage::OnCommsControlMessage() {
  if (m_bSwitchingOff) {
    if (!SwitchNextTestOff() && !m_bTxOn && !m_bRxOn) FinishSwitchingOff();
    return;
  }
  if (m_bRunning) OnCommsControl();
}

void CAlignCommsPage::AbortComms() {
  if (m_bSwitchingOff) {
    if (!m_bOffOutstanding) {
      // The page's own request failed while the tests were being switched off: go on.
      PostCommsControl();
      return;
    }
    // The radio refused a switch-off: nothing more can be done from here.
    m_bOffOutstanding = false;
    m_nTestRequest = 0;
    m_bTxOn = m_bRxOn = false;
    FinishSwitchingOff();
    return;
  }
  m_bRunning = false;
  DropSavedRequest();  // the run is over: its last request is not sent again at link-up
  OnRunAborted();
  if (m_bTxOn || m_bRxOn) {
    m_bSwitchingOff = true;
    SwitchNextTestOff();
  }
}

int CAlignCommsPage::OnCommsReply(int, int count, const std::uint8_t* data, int) {
  if (m_nTestRequest == kTransmitterOff) m_bTxOn = false;
  if (m_nTestRequest == kRxTestOff) m_bRxOn = false;
  m_nTestRequest = 0;
  m_bOffOutstanding = false;
  if (m_bSwitchingOff) {
    PostCommsControl();  // the next switch-off, or the end of it
    return 1;
  }
  if (m_bRunning) OnPageReply(count, data);
  return 1;
}

int CAlignCommsPage::OnRequestRejected() {
  SetStatusText("Communications request rejected.");
  // The page's own request went unanswered while it was switching off: go on with the
  // switch-off. A switch-off that goes unanswered ends it, so that the page can always close.
  if (m_bSwitchingOff && !m_bOffOutstanding) {
    PostCommsControl();
    return 1;
  }
  AbortComms();
  return 1;
}

// The link went down and up again with a test on: the run is over, and the tests go off as
// soon as the link is free.
void CAlignCommsPage::OnLinkUp() {
  if (!m_bSwitchingOff && !m_bTxOn && !m_bRxOn) return;
  DropSavedRequest();  // the switch-off goes first, not the request the link lost
  if (m_bRunning) {
    m_bRunning = false;
    OnRunAborted();
  }
  m_bSwitchingOff = true;
  PostCommsControl();
}

int CAlignCommsPage::OnCommsReinitialised() {
  OnLinkUp();
  return 0;
}

// Rx first, then Tx, so that the radio is left with both off.
bool CAlignCommsPage::SwitchNextTestOff() {
  if (!IsLinkReady()) return false;
  if (m_bRxOn) {
    SendRxTestOff();
  } else if (m_bTxOn) {
    SendTransmitterOff();
  } else {
    return false;
  }
  m_bOffOutstanding = true;
  return true;
}

void CAlignCommsPage::FinishSwitchingOff() {
  m_bSwitchingOff = false;
  if (m_bClosePending) {
    m_bClosePending = false;
    QDialog::done(m_nCloseCode);
  }
}

void CAlignCommsPage::FinishRun(int code) {
  m_tool.CloseProgress();
  m_bRunning = false;
  done(code);
}

void CAlignCommsPage::reject() { done(alignEndCancel); }

void CAlignCommsPage::done(int code) {
  m_bRunning = false;
  const bool linkUsable = m_tool.Frame().GetLinkState() >= radio::LINK_IDLE;
  if ((m_bTxOn || m_bRxOn) && linkUsable) {
    m_bClosePending = true;
    m_nCloseCode = code;
    if (!m_bSwitchingOff) {
      m_bSwitchingOff = true;
      SwitchNextTestOff();  // with a request outstanding, its reply or its end goes on
    }
    return;
  }
  QDialog::done(code);
}
