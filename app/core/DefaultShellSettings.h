#pragma once
// Settings with the values a new INI file is created with, beside a given installation
// directory. Used until the INI file is read.

#include "app/core/ShellSettings.h"

class DefaultShellSettings : public ShellSettings {
 public:
  explicit DefaultShellSettings(std::string installationDir);

  int GetAudio() const override { return 1; }
  int GetCorvane() const override { return 0; }
  std::string GetInstallationDir() const override { return m_installationDir; }
  std::string GetBlankTemplate() const override { return "English.ctt"; }
  std::string GetRadioType() const override { return "BK1"; }
  std::string GetRadioBand() const override { return "TS"; }

 private:
  std::string m_installationDir;
};
