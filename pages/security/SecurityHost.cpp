#include "pages/security/SecurityHost.h"

#include "app/FrameKeyCommands.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/QmvApp.h"
#include "app/core/CommandRules.h"
#include "radio/session/SecuritySelections.h"
#include "radio/session/SessionEngine.h"

namespace {

// The frame is taken afresh each time the pages ask, as the program has one at a time.
class CFrameSecurityHost : public CSecurityHost {
 public:
  void Use(CMainFrame& frame) { m_frame = &frame; }
  SecuritySelections& Selections() override { return m_frame->Security(); }
  int PinEntryState() const override { return m_frame->Session().PinEntryState(); }
  int LinkState() const override { return m_frame->GetLinkState(); }
  void PostProgramSecurity(int mask) override { m_frame->KeyCommands().PostProgramSecurity(mask); }
  void PostProgramSsckKey(int key) override { m_frame->KeyCommands().PostProgramSsckKey(key); }

 private:
  CMainFrame* m_frame = nullptr;
};

// Without a main frame no radio can be reached; the choices are kept for the run.
class CUnlinkedSecurityHost : public CSecurityHost {
 public:
  SecuritySelections& Selections() override { return m_selections; }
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

CSecurityHost& SecurityHost() {
  if (g_host) return *g_host;
  static CUnlinkedSecurityHost unlinked;
  CQmvApp* app = QmvApp();
  CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
  if (!frame) return unlinked;
  static CFrameSecurityHost frameHost;
  frameHost.Use(*frame);
  return frameHost;
}

void SetSecurityHost(CSecurityHost* host) { g_host = host; }
