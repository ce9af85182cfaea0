#pragma once
// The main frame as the customisation download sees it: its warning questions, the security
// pages' choices it keeps, the application's download-from-file flag and the local clock.

#include "radio/session/DownloadHost.h"

class CQmvApp;

class CFrameDownloadHost final : public DownloadHost {
 public:
  CFrameDownloadHost(const SecuritySelections& security, CQmvApp& app)
      : m_security(security), m_app(app) {}

  bool AskOkCancel(const std::string& text) override;
  bool AskYesNo(const std::string& text, bool systemModal) override;
  const SecuritySelections& Security() const override { return m_security; }
  bool TakeDownloadFromFile() override;
  std::tm LocalTimeNow() const override;

 private:
  const SecuritySelections& m_security;
  CQmvApp& m_app;
};
