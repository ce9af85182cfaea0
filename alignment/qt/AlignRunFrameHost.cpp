#include "alignment/qt/AlignRunFrameHost.h"

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/ProgressDialog.h"
#include "app/QmvDoc.h"
#include "app/core/ProgrammerSettings.h"
#include "platform/qt/QtOneShotTimer.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/qt/CommsHost.h"

CAlignRunFrameHost::CAlignRunFrameHost(CAlignmentTool& tool) : m_tool(tool) {}

// A keeper still waiting for the link goes while the host is whole.
CAlignRunFrameHost::~CAlignRunFrameHost() { m_tests.DropKeeper(); }

CMainFrame& CAlignRunFrameHost::Frame() const { return m_tool.Frame(); }

void CAlignRunFrameHost::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(&Frame(), std::move(call), Qt::QueuedConnection);
}

std::unique_ptr<platform::OneShotTimer> CAlignRunFrameHost::CreateTimer(
    std::function<void()> onExpiry) {
  return std::make_unique<platform::QtOneShotTimer>(std::move(onExpiry));
}

int CAlignRunFrameHost::GetLinkState() const { return Frame().GetLinkState(); }

void CAlignRunFrameHost::SetLinkState(int state) { Frame().SetLinkState(state); }

void CAlignRunFrameHost::SetCommsClient(CAlignComms* client, int hostType) {
  Frame().Comms().SetSecondaryHost(client, hostType);
}

bool CAlignRunFrameHost::IsSecondaryHostActive() {
  return Frame().Session().IsSecondaryHostActive();
}

void CAlignRunFrameHost::SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                                             const std::uint8_t* data) {
  Frame().Session().SendToSecondaryHost(code, 0, length, data, 0);
}

void CAlignRunFrameHost::InitComms() { Frame().PostFrameMessage(CMainFrame::InitComms); }

void CAlignRunFrameHost::ShowMessage(MessageKind kind, const std::string& text) {
  switch (kind) {
    case MessageKind::Info:
      CMessage::Info(text);
      return;
    case MessageKind::Warning:
      CMessage::Warning(text);
      return;
    case MessageKind::Critical:
      CMessage::Critical(text, mb::SYSTEMMODAL);
      return;
  }
}

bool CAlignRunFrameHost::AskRetryCancel(const std::string& text) {
  return CMessage::Warning(text, mb::RETRYCANCEL) != IDCANCEL;
}

bool CAlignRunFrameHost::AskYesNo(const std::string& text) {
  return CMessage::Warning(text, mb::YESNO) == IDYES;
}

void CAlignRunFrameHost::SetStatusText(const std::string& text) { Frame().SetStatusText(text); }

void CAlignRunFrameHost::OpenProgress(const std::string& text) {
  if (CProgressDialog* progress = Frame().GetProgressDialog())
    progress->SetText(text);
  else
    Frame().OpenProgressDialog(text, true);
}

void CAlignRunFrameHost::SetProgressText(const std::string& text) { m_tool.SetProgressText(text); }

void CAlignRunFrameHost::SetProgressPercent(int percent) { m_tool.SetProgressPercent(percent); }

void CAlignRunFrameHost::CloseProgress() { m_tool.CloseProgress(); }

CAlignParamStore* CAlignRunFrameHost::GetAlignParamStore() { return m_tool.GetAlignParamStore(); }

std::unique_ptr<CAlignTempStore> CAlignRunFrameHost::CreateWorkingCopy(
    std::vector<int> parameters) {
  return std::make_unique<CAlignTempStore>(m_tool.AlignRuleFile(), m_tool, std::move(parameters));
}

CAlignStatus& CAlignRunFrameHost::Status() { return m_tool.Status(); }

bool CAlignRunFrameHost::IsPortableRadio() const { return m_tool.IsPortableRadio(); }

std::string CAlignRunFrameHost::GetAlignBand() const { return m_tool.GetAlignBand(); }

int CAlignRunFrameHost::GetAlignBandIndex() const {
  return Frame().AlignmentValues().GetAlignBandIndex();
}

std::optional<std::uint8_t> CAlignRunFrameHost::GetAttenuatorReading() const {
  return Frame().AlignmentValues().GetAttenuatorReading();
}

void CAlignRunFrameHost::SetAttenuatorReading(std::uint8_t reading) {
  Frame().AlignmentValues().SetAttenuatorReading(reading);
}

bool CAlignRunFrameHost::IsAlignStart() const { return m_tool.IsAlignStart(); }

bool CAlignRunFrameHost::GetUseConfigurationFile() const {
  return m_tool.Settings().GetUseConfigurationFile() != 0;
}

void CAlignRunFrameHost::SetConfigurationFilePath(const std::string& path) {
  m_tool.Settings().SetConfigurationFilePath(path);
}

std::string CAlignRunFrameHost::ChooseConfigurationFile(const std::string& proposed) {
  return m_tool.ChooseConfigurationFile(proposed);
}

AlignPrepHost::Answer CAlignRunFrameHost::AskYesNoCancel(const std::string& text) {
  switch (CMessage::Warning(text, mb::YESNOCANCEL)) {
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

std::string CAlignRunFrameHost::GetHardwareCode() const {
  CQmvDoc* doc = Frame().GetDocument();
  return doc ? doc->GetHardwareCode() : std::string();
}

void CAlignRunFrameHost::SetHardwareCode(const std::string& code) {
  if (CQmvDoc* doc = Frame().GetDocument()) doc->SetHardwareCode(code, true);
}

void CAlignRunFrameHost::SetAlignBand(const std::string& band) {
  Frame().AlignmentValues().SetAlignBand(band);
}

void CAlignRunFrameHost::SetPortableRadio(bool portable) {
  Frame().AlignmentValues().SetPortableRadio(portable ? 1 : 0);
}
