/*
 * Connects the run machines to the application: they call this host, and it passes each call to
 * the main frame, the tool, the settings or a message box. The frame is fetched through the tool
 * at each call, not kept. Link and comms calls go to the frame, session and store calls to the
 * tool, and values such as band and attenuator reading to the frame's value store. Questions that
 * are closed without an answer are turned into the cautious choice before they reach a run.
 */
#include "alignment/qt/AlignRunFrameHost.h"

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/AlignmentValues.h"
#include "app/FrameAlignment.h"
#include "app/FrameLink.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/ProgressDialog.h"
#include "app/QmvDoc.h"
#include "app/core/ProgrammerSettings.h"
#include "platform/qt/QtOneShotTimer.h"
#include "radio/session/AlignComms.h"

CAlignRunFrameHost::CAlignRunFrameHost(CAlignmentTool& tool) : m_tool(tool) {}

// A keeper still waiting for the link goes while the host is whole.
CAlignRunFrameHost::~CAlignRunFrameHost() { m_tests.DropKeeper(); }

FrameAlignment& CAlignRunFrameHost::Frame() const { return m_tool.Frame(); }

// Queued even when called on the user-interface thread, so `call` runs from the event loop after
// the current handler has returned. The tool's window is the context object: if it is destroyed
// first, Qt drops the call, so nothing may depend on it having run.
void CAlignRunFrameHost::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(&m_tool.Window(), std::move(call), Qt::QueuedConnection);
}

std::unique_ptr<platform::OneShotTimer> CAlignRunFrameHost::CreateTimer(
    std::function<void()> onExpiry) {
  return std::make_unique<platform::QtOneShotTimer>(std::move(onExpiry));
}

// The link as a request sent now meets it: a step run while a block is being handled (under a
// message box it opened) does not wait for the frame to catch up.
int CAlignRunFrameHost::GetLinkState() const { return CAlignComms::LinkState(); }

// Sets the frame's state, while GetLinkState reads from CAlignComms; the two do not go through the
// same object here.
void CAlignRunFrameHost::SetLinkState(int state) { Frame().SetLinkState(state); }

void CAlignRunFrameHost::SetCommsClient(CAlignComms* client, int hostType) {
  Frame().SetSecondaryHost(client, hostType);
}

CAlignComms* CAlignRunFrameHost::CommsClient() const { return Frame().SecondaryHost(); }

bool CAlignRunFrameHost::IsSecondaryHostActive() { return Frame().IsSecondaryHostActive(); }

void CAlignRunFrameHost::SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                                             const std::uint8_t* data) {
  Frame().SendToSecondaryHost(code, length, data);
}

void CAlignRunFrameHost::InitComms() { Frame().InitComms(); }

void CAlignRunFrameHost::CommsReinitialised() { Frame().CommsReinitialised(); }

// A run's messages are shown whatever became of the run: they tell what it did.
void CAlignRunFrameHost::ShowMessage(MessageKind kind, const std::string& text) {
  // The presenter decides whether the box is shown; its answer is dropped, as a message has
  // nothing to decide.
  session::CBoxPresenter::Instance().Show(session::BoxKind::Message, session::BoxOwner(), [&] {
    switch (kind) {
      case MessageKind::Info:
        return CMessage::Info(text);
      case MessageKind::Warning:
        return CMessage::Warning(text);
      case MessageKind::Critical:
        // Critical leaves the switch for the return below, so the lambda returns a value on every
        // path.
        break;
    }
    return CMessage::Critical(text, mb::SYSTEMMODAL);
  });
}

// Asked of a run that has ended (whether to prepare again): it belongs to no token.
bool CAlignRunFrameHost::AskRetryCancel(const std::string& text) {
  return session::CBoxPresenter::Instance()
             .Show(session::BoxKind::Question, session::BoxOwner(),
                   [&] { return CMessage::Warning(text, mb::RETRYCANCEL); })
             .value_or(IDCANCEL) != IDCANCEL;
}

// Goes through the tool, not straight to the presenter as AskRetryCancel and AskYesNoCancel do.
bool CAlignRunFrameHost::AskYesNo(const std::string& text) { return m_tool.AskWarningYesNo(text); }

void CAlignRunFrameHost::SetStatusText(const std::string& text) {
  Frame().Window().SetRadioStatusText(text);
}

void CAlignRunFrameHost::OpenProgress(const std::string& text) {
  CFrameProgress& progress = Frame().Progress();
  // A dialog that is already open only gets the new text, so a step following another reuses it
  // and no second one is opened.
  if (CProgressDialog* dialog = progress.Dialog())
    dialog->SetText(text);
  else
    progress.Open(text, true);
}

void CAlignRunFrameHost::SetProgressText(const std::string& text) { m_tool.SetProgressText(text); }

void CAlignRunFrameHost::SetProgressPercent(int percent) { m_tool.SetProgressPercent(percent); }

void CAlignRunFrameHost::CloseProgress() { m_tool.CloseProgress(); }

CAlignParamStore* CAlignRunFrameHost::GetAlignParamStore() { return m_tool.GetAlignParamStore(); }

// Each call makes a new working copy that the caller owns, limited to the parameters listed. It is
// given the tool as well as the rule file, so it should not outlive the tool.
std::unique_ptr<CAlignTempStore> CAlignRunFrameHost::CreateWorkingCopy(
    std::vector<int> parameters) {
  return std::make_unique<CAlignTempStore>(m_tool.AlignRuleFile(), m_tool, std::move(parameters));
}

CAlignStatus& CAlignRunFrameHost::Status() { return m_tool.Status(); }

bool CAlignRunFrameHost::IsPortableRadio() const { return m_tool.IsPortableRadio(); }

std::string CAlignRunFrameHost::GetAlignBand() const { return m_tool.GetAlignBand(); }

int CAlignRunFrameHost::GetAlignBandIndex() const { return Frame().Values().GetAlignBandIndex(); }

// An empty optional means there is no reading; callers must test for it and not take it as zero.
std::optional<std::uint8_t> CAlignRunFrameHost::GetAttenuatorReading() const {
  return Frame().Values().GetAttenuatorReading();
}

void CAlignRunFrameHost::SetAttenuatorReading(std::uint8_t reading) {
  Frame().Values().SetAttenuatorReading(reading);
}

CAlignSessionRadio& CAlignRunFrameHost::SessionRadio() { return m_tool.SessionRadio(); }

void CAlignRunFrameHost::EndSessionOnAnotherRadio(const AlignRadioIdentity& connected) {
  m_tool.EndSessionOnAnotherRadio(connected);
}

bool CAlignRunFrameHost::IsAlignStart() const { return m_tool.IsAlignStart(); }

// The setting is a number; any value but zero counts as on.
bool CAlignRunFrameHost::GetUseConfigurationFile() const {
  return m_tool.Settings().GetUseConfigurationFile() != 0;
}

void CAlignRunFrameHost::SetConfigurationFilePath(const std::string& path) {
  m_tool.Settings().SetConfigurationFilePath(path);
}

std::optional<std::string> CAlignRunFrameHost::ChooseConfigurationFile(
    const std::string& proposed) {
  return m_tool.ChooseConfigurationFile(proposed);
}

// Closed unanswered, it is cancelled.
AlignPrepHost::Answer CAlignRunFrameHost::AskYesNoCancel(const std::string& text) {
  const std::optional<int> answer = session::CBoxPresenter::Instance().Show(
      session::BoxKind::Question, [&] { return CMessage::Warning(text, mb::YESNOCANCEL); });
  // Only an explicit Yes or No is passed on. Cancel, a closed box and any other code all become
  // Answer::Cancel.
  switch (answer.value_or(IDCANCEL)) {
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

void CAlignRunFrameHost::OpenAlignParamStore() { m_tool.OpenAlignParamStore(); }

void CAlignRunFrameHost::CloseAlignParamStore() { m_tool.CloseAlignParamStore(); }

// An empty string is returned when no document is open, so a caller cannot tell that from a
// document whose code is empty.
std::string CAlignRunFrameHost::GetHardwareCode() const {
  CQmvDoc* doc = Frame().Window().GetDocument();
  return doc ? doc->GetHardwareCode() : std::string();
}

void CAlignRunFrameHost::SetHardwareCode(const std::string& code) {
  // With no document open the code is dropped silently, and GetHardwareCode goes on returning an
  // empty string.
  if (CQmvDoc* doc = Frame().Window().GetDocument()) doc->SetHardwareCode(code, true);
}

// Written to the frame's values, though GetAlignBand asks the tool.
void CAlignRunFrameHost::SetAlignBand(const std::string& band) {
  Frame().Values().SetAlignBand(band);
}

void CAlignRunFrameHost::SetPortableRadio(bool portable) {
  // The value store keeps a number, so true is stored as 1 and false as 0.
  Frame().Values().SetPortableRadio(portable ? 1 : 0);
}
