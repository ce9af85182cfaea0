/*
 * Carries out what the radio session asks of the main window: progress and message boxes, status
 * text, tab changes, link state and the radio's hardware code. Requests go straight to the window
 * or to the helper that holds the state, except that Post and the closing after a fatal error are
 * queued on the window's event loop and run once the caller has returned there. Two optional
 * observers hear of link states and fatal errors as they pass through.
 */
#include "app/FrameSessionHost.h"

#include <QMetaObject>
#include <QWidget>

#include "app/Beep.h"
#include "app/FrameLink.h"
#include "app/FrameMessages.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/QMVFormView.h"
#include "app/QmvDoc.h"
#include "app/TerminalDisabledWarning.h"
#include "model/ModelHost.h"
#include "platform/qt/QtOneShotTimer.h"

// The window, messages, link and progress are kept as references and must outlive this host.
// `restartPoll` must hold a function, because RestartPollTimer calls it untested; the two
// observers may stay empty.
CFrameSessionHost::CFrameSessionHost(FrameWindow& window, FrameMessages& messages, FrameLink& link,
                                     CFrameProgress& progress, TransferProgress transferProgress,
                                     std::function<void()> restartPoll)
    : m_window(window),
      m_messages(messages),
      m_link(link),
      m_progress(progress),
      m_transferProgress(std::move(transferProgress)),
      m_restartPoll(std::move(restartPoll)) {}

// A dialog that is already open is reused with the new text, so a second call during one operation
// does not open a second dialog.
void CFrameSessionHost::OpenProgress(const std::string& text) {
  if (CProgressDialog* dialog = m_progress.Dialog())
    dialog->SetText(text);
  else
    m_progress.Open(text, false, m_transferProgress);
}

void CFrameSessionHost::SetProgressText(const std::string& text) {
  // Without an open dialog the text is dropped, so a caller may report progress without asking
  // HasProgress first.
  if (CProgressDialog* dialog = m_progress.Dialog()) dialog->SetText(text);
}

void CFrameSessionHost::SetProgressPercent(int percent) {
  if (CProgressDialog* dialog = m_progress.Dialog()) dialog->SetPercent(percent);
}

bool CFrameSessionHost::HasProgress() const { return m_progress.Dialog() != nullptr; }

void CFrameSessionHost::CloseProgress() {
  if (HasProgress()) m_progress.Close();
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

void CFrameSessionHost::SetStatusText(const std::string& text) {
  m_window.SetRadioStatusText(text);
}

void CFrameSessionHost::Beep() { CBeep::IfAudioOn(); }

void CFrameSessionHost::PostCommsControl() {
  m_messages.PostFrameMessage(FrameMessages::CommsControl);
}

void CFrameSessionHost::PostInitComms() { m_messages.PostFrameMessage(FrameMessages::InitComms); }

void CFrameSessionHost::Post(std::function<void()> call) {
  // The window is the context object: the call runs in the window's thread from its event loop,
  // and Qt discards it if the window is destroyed first.
  QMetaObject::invokeMethod(&m_window.Window(), std::move(call), Qt::QueuedConnection);
}

std::unique_ptr<platform::OneShotTimer> CFrameSessionHost::CreateTimer(
    std::function<void()> onExpiry) {
  return std::make_unique<platform::QtOneShotTimer>(std::move(onExpiry));
}

void CFrameSessionHost::SelectTab(int tab) { m_window.GetFormView()->SelectTab(tab, false, true); }

int CFrameSessionHost::GetCurrentTab() const { return m_window.GetFormView()->GetCurrentTab(); }

void CFrameSessionHost::ApplyRadioHardwareCode(const std::string& code) {
  // The two receivers are independent. Before start-up has made the customisation the document is
  // null, yet a current model host is still told the code.
  if (CQmvDoc* doc = m_window.GetDocument()) doc->SetHardwareCode(code, true);
  if (ModelHost* host = ModelHost::Current()) host->NoteRadioHardwareCode(code);
}

bool CFrameSessionHost::CheckTerminalDisabled(int event, const std::string& data) {
  // The leading :: selects the free function. Without it the name would find this two-argument
  // member and the call would not compile.
  return ::CheckTerminalDisabled(event, data, m_window.GetAccessLevel());
}

void CFrameSessionHost::SetLinkState(int state) {
  // The link is set only on a change, but the observer runs for a repeated state too, and after
  // the link already holds the new value.
  if (state != m_link.GetLinkState()) m_link.SetLinkState(state);
  if (m_linkStateObserver) m_linkStateObserver();
}

void CFrameSessionHost::SetPortText(const std::string& port) { m_link.SetPortText(port); }

void CFrameSessionHost::NoteCommsInitialised() { m_link.NoteCommsInitialised(); }

void CFrameSessionHost::RestartPollTimer() { m_restartPoll(); }

void CFrameSessionHost::ShowFatalCommsError(const std::string& text) {
  // The order matters: the observer gets the text before the box is shown, and the close is queued
  // last, so the window is not closed from inside the session's own call.
  if (m_fatalErrorObserver) m_fatalErrorObserver(text);
  CMessage::Critical(text);
  QMetaObject::invokeMethod(&m_window.Window(), &QWidget::close, Qt::QueuedConnection);
}

// The box carries the layer's text; the title names the layer that failed.
void CFrameSessionHost::ShowCommsFault(const std::string& title, const std::string& text) {
  CMessage::Critical(title + "\n\n" + text, mb::SYSTEMMODAL);
}
