#pragma once
// The main frame's key-material and security-update entry points: Quick SSCK delivery (40013)
// reads the connected radio's TEI, shows its keys from the installation's key database
// ("Download SCK Material") and writes them on UPDATE, recording each key's status and the
// status reports PASS.SSR and FAIL.SSR; the security pages ask for the security setting and
// PINs (WM_PROGRAM_SECURITY) or one SCK entry of the open customisation (WM_PROGRAM_SSCK_KEY)
// to be written. The chains themselves are CKeySteps of the session engine.

#include <memory>
#include <string>
#include <vector>

#include "app/FrameSessionSides.h"
#include "app/SecurityPageHost.h"
#include "radio/session/KeyHost.h"

class CKeyDatabase;
class CKeySteps;
class CQmvApp;
class CSessionEngine;
class DownloadHost;
class LinkStateAccess;

class CFrameKeyCommands final : public KeyHost, public CSecurityHost {
 public:
  CFrameKeyCommands(const FrameSessionSides& frame, CQmvApp& app, CSessionEngine& engine,
                    const DownloadHost& clock);
  ~CFrameKeyCommands() override;

  // Quick SSCK delivery.
  void OnQuickSsckDelivery();
  // The security pages' requests are posted: each is handled once the page's own event is
  // done, as WM_PROGRAM_SECURITY (mask: 1 security setting, 2 master PIN, 4 master reset PIN)
  // and WM_PROGRAM_SSCK_KEY (the key number 0 to 31).
  void PostProgramSecurity(int mask) override;
  void PostProgramSsckKey(int key) override;
  // The handlers: 1 when the chain was started, 0 when it was refused (another operation runs,
  // the radio is not connected, or the key number is not one of 0 to 31).
  long OnProgramSecurity(int mask);
  long OnProgramSsckKey(int key);
  // WM_QUICK_SSCK_PROGRAM, once the radio's TEI has been read.
  long OnQuickSsckProgram();

  const std::string& GetRadioTei() const;
  const std::string& GetRadioItsi() const;

  // CSecurityHost
  SecuritySelections& Selections() override { return m_security; }
  int PinEntryState() const override;
  int LinkState() const override;

  // KeyHost
  const SecuritySelections& Security() const override { return m_security; }
  void OpenManualProgress(const std::string& text) override;
  void OnRadioIdentityRead() override;
  void StoreKeyStatus(const SsckKeyRow& row) override;
  void EndDelivery(const std::vector<SsckKeyRow>& reported) override;

 private:
  // The radio can be written to now; says why not when it cannot.
  bool CanProgram() const;
  std::string InstallationDir() const;

  FrameWindow& m_window;
  LinkStateAccess& m_link;
  CFrameProgress& m_progress;
  SecuritySelections& m_security;
  CQmvApp& m_app;
  CSessionEngine& m_engine;
  const DownloadHost& m_clock;
  std::unique_ptr<CKeySteps> m_steps;
  // Open while the radio's keys are delivered, so that each key's status is recorded.
  std::unique_ptr<CKeyDatabase> m_database;
  bool m_bStatusFailureShown = false;
};
