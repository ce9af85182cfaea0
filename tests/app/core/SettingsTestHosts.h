#pragma once
// Hosts for tests of the settings and of the dialogs that change them.

#include <string>

#include "app/core/ProgrammerSettings.h"
#include "app/core/UserPrompt.h"
#include "model/FakeModelHost.h"

// A user who answers Cancel to every OK/Cancel question.
class NoPrompt : public UserPrompt {
 public:
  bool AskOkCancel(const std::string&) override { return false; }
};

// The application's model host: the radio type and band in use are the settings'.
class SettingsModelHost : public FakeModelHost {
 public:
  explicit SettingsModelHost(CProgrammerSettings& settings) : m_settings(settings) {}
  std::string GetRadioType() const override { return m_settings.GetRadioType(); }
  std::string GetRadioBand() const override { return m_settings.GetRadioBand(); }
  void SetCurrentRadioType(const std::string& type) override {
    m_settings.SetCurrentRadioType(type);
  }
  void SetCurrentRadioBand(const std::string& band) override {
    m_settings.SetCurrentRadioBand(band);
  }

 private:
  CProgrammerSettings& m_settings;
};
