#include "app/FrameSessionHost.h"

#include <QMetaObject>

#include "app/Beep.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/ProgressDialog.h"
#include "app/QMVFormView.h"
#include "model/ModelHost.h"
#include "platform/qt/QtOneShotTimer.h"

CFrameSessionHost::CFrameSessionHost(CMainFrame& frame, TransferProgress transferProgress)
    : m_frame(frame), m_transferProgress(std::move(transferProgress)) {}

void CFrameSessionHost::OpenProgress(const std::string& text) {
  if (CProgressDialog* dialog = m_frame.GetProgressDialog())
    dialog->SetText(text);
  else
    m_frame.OpenProgressDialog(text, false, m_transferProgress);
}

void CFrameSessionHost::SetProgressText(const std::string& text) {
  if (CProgressDialog* dialog = m_frame.GetProgressDialog()) dialog->SetText(text);
}

void CFrameSessionHost::SetProgressPercent(int percent) {
  if (CProgressDialog* dialog = m_frame.GetProgressDialog()) dialog->SetPercent(percent);
}

bool CFrameSessionHost::HasProgress() const { return m_frame.GetProgressDialog() != nullptr; }

void CFrameSessionHost::CloseProgress() {
  if (HasProgress()) m_frame.CloseProgressDialog();
}

void CFrameSessionHost::ShowMessage(MessageKind kind, const std::string& text) {
  switch (kind) {
    case MessageKind::Info:
      CMessage::Info(text);
      break;
    case MessageKind::Warning:
      CMessage::Warning(text);
      break;
    case MessageKind::Critical:
      CMessage::Critical(text, mb::SYSTEMMODAL);
      break;
  }
}

void CFrameSessionHost::SetStatusText(const std::string& text) { m_frame.SetStatusText(text); }

void CFrameSessionHost::Beep() { CBeep::IfAudioOn(); }

void CFrameSessionHost::PostCommsControl() { m_frame.PostFrameMessage(CMainFrame::CommsControl); }

void CFrameSessionHost::PostInitComms() { m_frame.PostFrameMessage(CMainFrame::InitComms); }

void CFrameSessionHost::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(&m_frame, std::move(call), Qt::QueuedConnection);
}

std::unique_ptr<platform::OneShotTimer> CFrameSessionHost::CreateTimer(
    std::function<void()> onExpiry) {
  return std::make_unique<platform::QtOneShotTimer>(std::move(onExpiry));
}

CustomisationStore* CFrameSessionHost::GetActiveStore() {
  ModelHost* host = ModelHost::Current();
  return host ? host->GetActiveStore() : nullptr;
}

void CFrameSessionHost::SelectTab(int tab) { m_frame.GetFormView()->SelectTab(tab, false, true); }

int CFrameSessionHost::GetCurrentTab() const { return m_frame.GetFormView()->GetCurrentTab(); }

void CFrameSessionHost::NoteHardwareCodeRead() {
  if (ModelHost* host = ModelHost::Current()) host->NoteHardwareCodeRead();
}

bool CFrameSessionHost::CheckTerminalDisabled(int event, const std::string& data) {
  return m_frame.CheckTerminalDisabled(event, data);
}

void CFrameSessionHost::SetLinkState(int state) {
  if (state != m_frame.GetLinkState()) m_frame.SetLinkState(state);
  if (m_linkStateObserver) m_linkStateObserver();
}

void CFrameSessionHost::SetPortText(const std::string& port) { m_frame.SetPortText(port); }

void CFrameSessionHost::NoteCommsInitialised() { m_frame.NoteCommsInitialised(); }

void CFrameSessionHost::RestartPollTimer() { m_frame.RestartPollTimer(); }

void CFrameSessionHost::ShowFatalCommsError(const std::string& text) {
  CMessage::Critical(text);
  QMetaObject::invokeMethod(&m_frame, &CMainFrame::close, Qt::QueuedConnection);
}

// The box carries the layer's text; the title names the layer that failed.
void CFrameSessionHost::ShowCommsFault(const std::string& title, const std::string& text) {
  CMessage::Critical(title + "\n\n" + text, mb::SYSTEMMODAL);
}
