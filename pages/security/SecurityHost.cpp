/*
 * Finds the host the security pages work through and checks the PIN's length before an update is
 * posted.
 */
#include "pages/security/SecurityHost.h"

#include "app/Message.h"
#include "app/core/CommandRules.h"
#include "radio/session/SecuritySelections.h"

namespace {

// Without a main frame no radio can be reached; the choices are kept for the run.
class CUnlinkedSecurityHost : public CSecurityHost {
 public:
  SecuritySelections& Selections() override { return m_selections; }
  // Negative means unknown, which CMasterPinPage::NewPinAllowed() does not treat as a refusal.
  int PinEntryState() const override { return -1; }
  int LinkState() const override { return LINK_CLOSED; }
  void PostProgramSecurity(int) override {}
  void PostProgramSsckKey(int) override {}

 private:
  SecuritySelections m_selections;
};

CSecurityHost* g_host = nullptr;

}  // namespace

bool AuthorisationPinReady() {
  const SecuritySelections& selections = SecurityHost().Selections();
  if (selections.HasFullPin()) return true;
  CMessage::Warning(PinMessage(selections.PinDigits()));
  return false;
}

// Looked up afresh at each call, so a change of host takes effect at once.
CSecurityHost& SecurityHost() {
  if (g_host) return *g_host;
  if (CSecurityHost* frame = FrameSecurityHost()) return *frame;
  static CUnlinkedSecurityHost unlinked;
  return unlinked;
}

// The host is not owned: it must stay alive until replaced.
void SetSecurityHost(CSecurityHost* host) { g_host = host; }
