#include "radio/session/qt/CommsHost.h"

#include "platform/SerialPort.h"
#include "radio/session/AlignComms.h"
#include "radio/session/SessionHost.h"
#include "radio/session/StepTable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 8;
constexpr int kOpenRetries = 3;

bool IsValidSecondaryHostType(int type) { return (type >= 1 && type <= 20) || type == 22; }

std::string PortName(int port) { return "COM" + std::to_string(port); }

}  // namespace

int BaudIndexFor(int baudRate) {
  struct BaudIndex {
    int rate;
    int index;
  };
  static constexpr BaudIndex kIndices[] = {{1200, 0},  {2400, 1},  {4800, 2},  {9600, 3},
                                           {38400, 5}, {57600, 6}, {115200, 7}};
  const auto* found =
      std::find_if(std::begin(kIndices), std::end(kIndices),
                   [baudRate](const BaudIndex& entry) { return entry.rate == baudRate; });
  return found == std::end(kIndices) ? 4 : found->index;
}

CCommsHost::CCommsHost(QObject* context, SessionHost& host, CAlignComms& frameClient,
                       CommsPortSettings settings,
                       std::function<std::vector<std::string>()> deviceList)
    : m_context(context),
      m_host(host),
      m_frameClient(frameClient),
      m_settings(std::move(settings)),
      m_deviceList(std::move(deviceList)),
      m_link(this) {
  CAlignComms::SetCallerLink(&m_link);
  // A new link: its first link-up counts as a re-initialisation, and nothing is resent.
  CAlignComms::SetReinitialising(true);
  CAlignComms::DropSavedRequest();
}

CCommsHost::~CCommsHost() {
  StopComms();
  CAlignComms::SetCallerLink(nullptr);
}

void CCommsHost::SetReplyTimeout(int milliseconds) {
  m_replyTimeoutMs = milliseconds;
  if (m_thread) m_thread->SetReplyTimeout(milliseconds);
}

void CCommsHost::SetSilenceTimeout(int milliseconds) {
  m_silenceTimeoutMs = milliseconds;
  if (m_thread) m_thread->SetSilenceTimeout(milliseconds);
}

void CCommsHost::StartCommsThread() {
  if (m_thread) return;
  m_thread = std::make_unique<radio::CCommsWinThread>(
      m_context, *this, [this](int port) { return DeviceForPort(port); });
  m_thread->SetReplyTimeout(m_replyTimeoutMs);
  if (m_silenceTimeoutMs > 0) m_thread->SetSilenceTimeout(m_silenceTimeoutMs);
  m_thread->OnStartComms();
}

void CCommsHost::StopComms() {
  if (m_bStopped || !m_thread) return;
  m_bStopped = true;
  // A step already posted must not reach the thread's channel once it is freed.
  m_link.Detach();
  m_thread->StopComms();
  m_thread.reset();
  m_nLinkState = m_link.State();  // the frame may be closing: it is not told
}

std::vector<std::string> CCommsHost::SerialDevices() const {
  return m_deviceList ? m_deviceList() : std::vector<std::string>{};
}

std::string CCommsHost::DeviceForPort(int port) const {
  if (!m_settings.device.empty()) return m_settings.device;
  const std::vector<std::string> devices = SerialDevices();
  return port >= 1 && port <= static_cast<int>(devices.size()) ? devices[port - 1] : std::string();
}

// The configured port when it can be opened, else the first of COM1 to COM8 that can; -1 when
// none can. Each test closes the port again at once.
int CCommsHost::FindPort() {
  const auto opens = [this](int port) {
    const std::string device = DeviceForPort(port);
    if (device.empty()) return false;
    platform::SerialPort probe;
    std::string error;
    const bool opened = probe.Open(device, 9600, error);
    probe.Close();
    return opened;
  };
  if (opens(m_settings.port)) return m_settings.port;
  for (int port = kFirstPort; port <= kLastPort; ++port)
    if (opens(port)) return port;
  return -1;
}

void CCommsHost::DoInitComms() {
  if (m_bRetryPending) return;  // the two-second timer tries the port again
  const int baudIndex = BaudIndexFor(m_settings.baud);
  if (m_bFirstInit || m_bFindPort) m_nPort = FindPort();
  if (m_nPort < 0) {
    FailInit("No free comm ports", m_bFirstInit);
    return;
  }
  SetLinkState(m_link.PsOpen(m_nPort, baudIndex, kOpenRetries));
  if (m_nLinkState == radio::LINK_CLOSED) {
    FailInit("Could Not Open " + PortName(m_nPort), m_bFirstInit);
    return;
  }
  m_device = DeviceForPort(m_nPort);
  m_host.SetPortText(m_device);
  m_host.NoteCommsInitialised();
  m_bInitialOpen = m_bFirstInit;
  m_bFirstInit = false;
  m_bFindPort = false;
}

void CCommsHost::Reopen(CommsPortSettings settings) {
  // The port in use stays held by the link until the new open: only another port is probed.
  if (settings.port != m_settings.port || settings.device != m_settings.device) m_bFindPort = true;
  m_settings = std::move(settings);
  m_bRetryPending = false;
  // The link-up after the open counts as a re-initialisation: the radio is identified again.
  CAlignComms::SetReinitialising(true);
  CAlignComms::DropSavedRequest();
  m_host.PostInitComms();
}

// An automatic download cannot work without its port: at its start a port that cannot be
// opened ends the program. Otherwise (no adapter plugged in yet, a USB adapter pulled out) the
// user keeps the customisation: the link stays closed, the status bar says why and the timer
// tries again. The program's first attempt lets the command-line action (the log-on) run
// all the same.
void CCommsHost::FailInit(const std::string& text, bool atStart) {
  if (atStart && m_bPortRequiredAtStart) {
    StopComms();
    m_host.ShowFatalCommsError("Fatal Error " + text + ".  The Programmer will be shut down");
    return;
  }
  m_bRetryPending = true;
  SetLinkState(radio::LINK_CLOSED);
  m_host.SetStatusText(text);
  if (atStart) m_host.NoteCommsInitialised();
}

bool CCommsHost::RetryPortOpen() {
  if (!m_bRetryPending) return false;
  m_bRetryPending = false;
  DoInitComms();
  return true;
}

// The open is carried out on the comms thread, so its failure arrives here.
void CCommsHost::OnPortOpenFailed(const std::string& reason) {
  FailInit("Could Not Open " + PortName(m_nPort) + " (" + reason + ")", m_bInitialOpen);
}

void CCommsHost::SetLinkState(int state) {
  m_nLinkState = state;
  m_host.SetLinkState(state);
}

void CCommsHost::OnCommsBlock(radio::CommsChannel* sender, const radio::CommsRequestBlock& block) {
  // The link's own state, which every request and every block has changed: a block that comes
  // while an earlier one is still being handled (a message box open) goes from the state the
  // earlier one brought, which the frame is told of only once its handling has ended.
  int oldState = m_link.State();
  radio::PsReply reply;
  int newState = m_link.PsDecodeReply(sender, block, reply);
  if ((block.code & 0x7FFFFFFF) == 0) {
    if (block.code == 0 && !block.data && block.value == 0)
      m_host.PostInitComms();  // the comms thread is ready for the open
    return;
  }
  // Never read past the block, whatever length it claims.
  int count = reply.count;
  if (block.data) count = std::clamp(count, 0, static_cast<int>(block.data->size()));
  m_host.RestartPollTimer();
  RouteCommsReply(reply.event, count, reply.data, reply.tag, &newState, &oldState);
  // A request sent while the reply was handled (a resend) leaves the link busy.
  SetLinkState(m_link.State());
}

void CCommsHost::RouteCommsReply(int event, int count, const std::uint8_t* data, int tag,
                                 int* newState, int* oldState) {
  // The replies of the engine's own requests (a running operation, its reconnection reads or its
  // presence check) are the engine's, whoever else listens: taken by the debug terminal or a
  // client dialog, they would leave the engine waiting for ever, and the program busy.
  const bool engineRuns = m_currentStep && m_currentStep() != session::STEP_IDLE;
  // A change of the link (a block without data) is never the terminal's: the engine must see
  // the radio come back, or an upgrade waiting for it never restores the customisation.
  if (m_debugTerminal && !m_bTerminalEmulates && !engineRuns && data != nullptr) {
    m_debugTerminal->OnComsReply(event, count, data, tag, oldState, newState);
    return;
  }
  if (m_secondaryHost && !engineRuns) {
    if (!IsValidSecondaryHostType(m_nSecondaryHostType))
      throw "CMainFrame::OnWndMsg :\nInvalid secondary comms host type.";
    m_secondaryHost->OnComsReply(event, count, data, tag, oldState, newState);
    return;
  }
  m_frameClient.OnComsReply(event, count, data, tag, oldState, newState);
}

void CCommsHost::SetSecondaryHost(CAlignComms* host, int type) {
  m_secondaryHost = host;
  m_nSecondaryHostType = host ? type : 0;
}

void CCommsHost::SetDebugTerminal(CAlignComms* terminal, bool emulatesRadio) {
  m_debugTerminal = terminal;
  m_bTerminalEmulates = terminal && emulatesRadio;
}

bool CCommsHost::TransferProgress(std::uint64_t& total, std::uint64_t& done) {
  if (!m_thread) return false;
  std::uint32_t t = 0;
  std::uint32_t d = 0;
  m_thread->CommsGetProgress(t, d);
  total = t;
  done = d;
  return true;
}

void CCommsHost::OnCommsFault(const std::string& title, const std::string& text) {
  m_host.ShowCommsFault(title, text);
}

void CCommsHost::ShowCommsFault(const std::string& title, const std::string& text) {
  m_host.ShowCommsFault(title, text);
}
