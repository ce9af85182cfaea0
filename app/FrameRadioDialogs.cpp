#include "app/FrameRadioDialogs.h"

#include <algorithm>
#include <utility>

#include "app/DebugTerminal.h"
#include "app/EnvironmentDialog.h"
#include "app/FrameCommands.h"
#include "app/FrameWindow.h"
#include "app/OperationQuestionBoxes.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/RadioInfoDialog.h"
#include "app/TabTable.h"
#include "app/TerminalDisabledWarning.h"
#include "app/core/CommandIds.h"
#include "app/core/ProgrammerSettings.h"
#include "model/CustomisationStore.h"
#include "model/ParamIndex.h"
#include "model/RulesError.h"
#include "radio/codec/RadioInformation.h"
#include "radio/codec/SavedMessages.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/AlignComms.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"

namespace {

constexpr int kEnvironmentHostType = 1;
constexpr int kRadioInfoHostType = 22;
constexpr int kTeiParameter = 960;

std::size_t ReplyCount(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace

// A dialog's comms client sends through the frame's: a request goes to the radio, or to the
// debug terminal while it emulates the radio, and a re-initialisation is the frame's, which
// reads the radio again once the dialog has gone.
class CFrameRadioDialogs::ForwardingClient : public CAlignComms {
 public:
  explicit ForwardingClient(CSessionEngine& frameClient) : m_frameClient(frameClient) {}

  void SendToSecondaryHost(std::uint8_t code, int unused1, std::uint32_t length,
                           const std::uint8_t* data, int unused2) override {
    m_frameClient.SendToSecondaryHost(code, unused1, length, data, unused2);
  }
  bool IsSecondaryHostActive() override { return m_frameClient.IsSecondaryHostActive(); }
  void InitComms() override { m_frameClient.InitComms(); }
  int OnCommsReinitialised() override { return m_frameClient.OnCommsReinitialised(); }

 private:
  CSessionEngine& m_frameClient;
};

// The Environment dialog takes every reply and does nothing with it: while it is open no radio
// operation or poll of the frame may see one. The link's changes take their standard course, so
// that a port that went away is opened again while the dialog is open; its status line shows
// them.
class CFrameRadioDialogs::EnvironmentClient final : public ForwardingClient {
 public:
  using ForwardingClient::ForwardingClient;

  void SetDialog(CEnvironmentDialog* dialog) { m_dialog = dialog; }

  void AbortComms() override {}
  int OnCommsReply(int, int, const std::uint8_t*, int) override {
    throw "CEnvironmentDialog::ProcessMessage: This should never happen";
  }
  void ContinueComms() override {}
  void SetStatusText(const std::string& text) override {
    if (m_dialog) m_dialog->SetStatusText(text);
  }
  int PreComsReply(int, int, const std::uint8_t* data, int, int*, int*) override {
    return data != nullptr;
  }

 private:
  CEnvironmentDialog* m_dialog = nullptr;
};

// Radio Information's replies go to its own steps; a failure ends the reading, and a request
// that ended without a reply leaves the dialog closable.
class CFrameRadioDialogs::RadioInfoClient final : public ForwardingClient {
 public:
  using ForwardingClient::ForwardingClient;

  void SetDialog(CRadioInfoDialog* dialog) { m_dialog = dialog; }

  void AbortComms() override {
    if (m_dialog) m_dialog->AbortComms();
  }
  int OnCommsReply(int event, int count, const std::uint8_t* data, int) override {
    if (!m_dialog) return 0;
    // A failure passed on (a radio that does not know the disabled-state request) carries no
    // data of the request: the dialog reads it as an empty reply.
    if (event != 0)
      m_dialog->OnCommsReply(nullptr, 0);
    else
      m_dialog->OnCommsReply(data, ReplyCount(count));
    return 0;
  }
  void ContinueComms() override {
    if (m_dialog) m_dialog->ContinueComms();
  }
  void SetStatusText(const std::string& text) override {
    if (m_dialog) m_dialog->SetStatusText(text);
  }
  int OnRequestRejected() override {
    if (m_dialog) m_dialog->OnRequestEnded();
    return 0;
  }

 private:
  CRadioInfoDialog* m_dialog = nullptr;
};

// The debug terminal lists what it is given: replies in the Programmer role, the program's
// requests in the Radio role. Its re-initialisations go to the frame, so that a lost port is
// opened again also while the terminal takes the replies (else the link would stay closed
// until the program is restarted).
//
// The engineer sends each raw request on purpose to the radio connected now: it goes under a
// token of its own, issued for the link as it is when it is sent and ended once the request is on
// its way, so that one the link loses is never sent again, whatever radio comes back.
class CFrameRadioDialogs::TerminalClient final : public ForwardingClient {
 public:
  using ForwardingClient::ForwardingClient;

  void SetTerminal(CDebugTerminal* terminal) { m_terminal = terminal; }

  int SendOnPurpose(std::uint8_t code, const std::vector<std::uint8_t>& data) {
    m_token = IssueToken();
    const int state = SendRequest(code, static_cast<std::uint32_t>(data.size()),
                                  data.empty() ? nullptr : data.data());
    EndToken(std::exchange(m_token, {}));
    return state;
  }
  radio::LinkToken RequestToken() const override { return m_token; }

  void SendToSecondaryHost(std::uint8_t code, int, std::uint32_t length, const std::uint8_t* data,
                           int) override {
    if (m_terminal) m_terminal->ListRequest(code, data, length);
  }
  bool IsSecondaryHostActive() override { return m_terminal && m_terminal->IsEmulatingRadio(); }
  void AbortComms() override {}
  int OnCommsReply(int, int count, const std::uint8_t* data, int) override {
    if (m_terminal) m_terminal->ListReply(data, ReplyCount(count));
    return 0;
  }
  void ContinueComms() override {}
  void SetStatusText(const std::string& text) override {
    if (m_terminal) m_terminal->SetStatusText(text);
  }

 private:
  CDebugTerminal* m_terminal = nullptr;
  radio::LinkToken m_token;
};

CFrameRadioDialogs::CFrameRadioDialogs(FrameWindow& frame, CQmvApp& app, CCommsHost& comms,
                                       CSessionEngine& engine)
    : m_frame(frame),
      m_app(app),
      m_comms(comms),
      m_engine(engine),
      m_environmentClient(std::make_unique<EnvironmentClient>(engine)),
      m_radioInfoClient(std::make_unique<RadioInfoClient>(engine)),
      m_terminalClient(std::make_unique<TerminalClient>(engine)) {
  CFrameCommands& commands = frame.Commands();
  commands.SetHandler(cmd::Environment, [this] { OnEnvironment(); });
  commands.SetHandler(cmd::RadioInformation, [this] { OnRadioInformation(); });
  commands.SetHandler(cmd::DebugTerminal, [this] { OnDebugTerminal(); });
}

CFrameRadioDialogs::~CFrameRadioDialogs() {
  m_comms.SetDebugTerminal(nullptr, false);
  delete m_terminal.data();
}

void CFrameRadioDialogs::OnEnvironment() {
  CProgrammerSettings* settings = m_app.GetProgrammerSettings();
  if (settings == nullptr) return;  // start-up has not read the INI file yet
  bool accepted = false;
  {
    CEnvironmentDialog dialog(*settings, *this, &m_frame.Window());
    accepted = operation_box::Exec(dialog, session::BoxKind::Page) == QDialog::Accepted;
  }
  CQMVFormView* view = m_frame.GetFormView();
  if (accepted && view->GetCurrentTab() != kNoTab) view->RefreshTab();
  m_frame.updateActions();
}

void CFrameRadioDialogs::OnRadioInformation() {
  CRadioInfoDialog dialog(*this, &m_frame.Window());
  operation_box::Exec(dialog, session::BoxKind::Page);
}

CDebugTerminal* CFrameRadioDialogs::DebugTerminalWindow() const { return m_terminal.data(); }

void CFrameRadioDialogs::OnDebugTerminal() {
  if (CDebugTerminal* terminal = m_terminal.data()) {
    terminal->raise();
    terminal->activateWindow();
    return;
  }
  OpenDebugTerminal(&m_frame.Window());
}

// Opening or closing the terminal changes who takes the replies: a presence poll outstanding
// then is forgotten, so that its reply cannot leave the frame waiting for good.
// The terminal is a window of its owner's: beside a modal dialog it must be the dialog's, or the
// dialog's modality would block it.
void CFrameRadioDialogs::OpenDebugTerminal(QWidget* owner) {
  auto* terminal = new CDebugTerminal(*this, SavedMessagesPath(), owner);
  m_terminal = terminal;
  m_terminalClient->SetTerminal(terminal);
  QObject::connect(terminal, &QDialog::finished, terminal, [this, terminal] {
    if (m_terminal == terminal) CloseDebugTerminal();
  });
  m_engine.CancelPoll();
  m_comms.SetDebugTerminal(m_terminalClient.get(), terminal->IsEmulatingRadio());
  terminal->show();
  m_frame.updateActions();
}

void CFrameRadioDialogs::CloseDebugTerminal() {
  CDebugTerminal* terminal = m_terminal.data();
  if (terminal == nullptr) return;
  m_terminal.clear();
  m_terminalClient->SetTerminal(nullptr);
  m_comms.SetDebugTerminal(nullptr, false);
  m_engine.CancelPoll();
  terminal->hide();
  terminal->deleteLater();
  m_frame.updateActions();
}

void CFrameRadioDialogs::RecreateDebugTerminal(QWidget* owner) {
  if (m_terminal.isNull()) return;
  const QRect geometry = m_terminal->geometry();
  CloseDebugTerminal();
  OpenDebugTerminal(owner != nullptr ? owner : &m_frame.Window());
  m_terminal->setGeometry(geometry);
}

std::string CFrameRadioDialogs::SavedMessagesPath() const {
  const CProgrammerSettings* settings = m_app.GetProgrammerSettings();
  return terminal::SavedMessagesPath(settings ? settings->GetShortDir() : std::string(),
                                     m_app.GetSettings().GetInstallationDir());
}

bool CFrameRadioDialogs::IsRadioConnected() const {
  const int state = m_comms.LinkState();
  return state == radio::LINK_IDLE || state == radio::LINK_BUSY;
}

std::vector<std::string> CFrameRadioDialogs::SerialDevices() const {
  return m_comms.SerialDevices();
}

void CFrameRadioDialogs::SetEnvironmentDialog(CEnvironmentDialog* dialog) {
  m_environmentClient->SetDialog(dialog);
  m_comms.SetSecondaryHost(dialog ? m_environmentClient.get() : nullptr, kEnvironmentHostType);
  if (!dialog) m_engine.OnClientDialogClosed();
}

void CFrameRadioDialogs::ReinitialiseComms() {
  const CProgrammerSettings* settings = m_app.GetProgrammerSettings();
  if (settings == nullptr) return;
  m_comms.Reopen({settings->GetPort(), settings->GetBaud(), settings->GetDevice()});
}

int CFrameRadioDialogs::LinkState() const { return m_comms.LinkState(); }

void CFrameRadioDialogs::ReadDisabledState() {
  m_comms.SetLinkState(m_radioInfoClient->SendCommand(radio::MSG_READ_DISABLED_STATE));
}

void CFrameRadioDialogs::ReadParameter(int number) {
  m_comms.SetLinkState(m_radioInfoClient->SendCommandWord(radio::MSG_READ_PARAMETER,
                                                          static_cast<std::uint16_t>(number)));
}

bool CFrameRadioDialogs::CheckTerminalDisabled(const std::string& reply) {
  return ::CheckTerminalDisabled(0, reply, m_frame.GetAccessLevel());
}

CustomisationStore* CFrameRadioDialogs::Document() const { return m_frame.GetDocument(); }

// The TEI's width in the rules in use; a TEI's digits when they do not size parameter 960.
std::size_t CFrameRadioDialogs::TeiCharacters() const {
  CustomisationStore* store = Document();
  if (store == nullptr) return radio_info::kTeiDigits;
  try {
    return static_cast<std::size_t>(std::max(store->GetSize(CParamIndex(kTeiParameter)), 0));
  } catch (const CRulesError&) {
    return radio_info::kTeiDigits;
  }
}

void CFrameRadioDialogs::SetRadioInfoDialog(CRadioInfoDialog* dialog) {
  m_radioInfoClient->SetDialog(dialog);
  m_comms.SetSecondaryHost(dialog ? m_radioInfoClient.get() : nullptr, kRadioInfoHostType);
  if (!dialog) m_engine.OnClientDialogClosed();
}

int CFrameRadioDialogs::SendRequest(std::uint8_t code, const std::vector<std::uint8_t>& data) {
  return m_terminalClient->SendOnPurpose(code, data);
}

void CFrameRadioDialogs::RouteAsReply(const std::vector<std::uint8_t>& data, int newState) {
  // Routing reads a reply without data as a link event: a reply of no bytes still points at
  // its (empty) data.
  static constexpr std::uint8_t kNoData = 0;
  int oldState = m_comms.LinkState();
  int state = newState;
  const int count = static_cast<int>(data.size());
  const std::uint8_t* bytes = data.empty() ? &kNoData : data.data();
  // In the Programmer role the sent bytes come back to the terminal, which lists them: never to
  // a running operation, which would take them for the radio's reply.
  if (m_terminal && !m_terminal->IsEmulatingRadio())
    m_terminalClient->OnComsReply(0, count, bytes, 0, &oldState, &state);
  else
    m_comms.RouteCommsReply(0, count, bytes, 0, &state, &oldState);
  m_comms.SetLinkState(newState);
}

void CFrameRadioDialogs::SetEmulatingRadio(bool emulating) {
  if (m_terminal.isNull()) return;
  m_comms.SetDebugTerminal(m_terminalClient.get(), emulating);
}
