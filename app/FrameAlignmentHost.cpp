/*
 * Passes the alignment tool's requests on to the radio session's comms host, engine, dialogs and
 * service steps, and tells one observer of the session's events. Queries are answered by the
 * session at the moment of the call. Giving up the secondary host is the one request with a
 * second, posted half.
 */
#include "app/FrameAlignmentHost.h"

#include "app/FrameMessages.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"
#include "radio/session/qt/CommsHost.h"

CFrameAlignmentHost::CFrameAlignmentHost(const FrameSessionSides& frame, CFrameSession& session)
    : m_frame(frame), m_session(session) {
  // Registered once with the session; the observer is looked up at each event, so it can be set,
  // replaced or removed later.
  m_session.AddEventListener([this] { NoteRadioEvent(); });
}

void CFrameAlignmentHost::NoteRadioEvent() {
  // Calling an empty std::function would throw, and no observer is set at the start.
  if (m_radioObserver) m_radioObserver();
}

void CFrameAlignmentHost::SetLinkState(int state) { m_session.Comms().SetLinkState(state); }

void CFrameAlignmentHost::InitComms() {
  m_frame.messages.PostFrameMessage(FrameMessages::InitComms);
}

void CFrameAlignmentHost::CommsReinitialised() { m_session.Engine().OnCommsReinitialised(); }

CAlignComms* CFrameAlignmentHost::SecondaryHost() const {
  return m_session.Comms().SecondaryHost();
}

void CFrameAlignmentHost::SetSecondaryHost(CAlignComms* client, int hostType) {
  m_session.Comms().SetSecondaryHost(client, hostType);
  // Posted: a page that goes may leave a keeper of its radio tests in its place, which has the
  // link before the radio is read again.
  if (!client) {
    // The engine is told first and the observer after it, so the observer finds the closed page
    // already dealt with.
    CSessionEngine& engine = m_session.Engine();
    engine.Host().Post([this, &engine] {
      engine.OnClientDialogClosed();
      NoteRadioEvent();
    });
  }
}

bool CFrameAlignmentHost::IsSecondaryHostActive() {
  return m_session.Engine().IsSecondaryHostActive();
}

void CFrameAlignmentHost::SendToSecondaryHost(std::uint8_t code, std::uint32_t length,
                                              const std::uint8_t* data) {
  m_session.Engine().SendToSecondaryHost(code, 0, length, data, 0);
}

void CFrameAlignmentHost::SetDebugTerminalOwner(QWidget* owner) {
  m_session.RadioDialogs().RecreateDebugTerminal(owner);
}

void CFrameAlignmentHost::StartAlignmentSave(const radio::LinkToken& token,
                                             std::function<void()> onEnd) {
  m_session.ServiceSteps().StartAlignmentSave(token, std::move(onEnd));
}

void CFrameAlignmentHost::SetRadioObserver(std::function<void()> observer) {
  // Replaces the observer set before; an empty function ends the notifications.
  m_radioObserver = std::move(observer);
}

bool CFrameAlignmentHost::RadioRests() const { return m_session.Rests(); }
