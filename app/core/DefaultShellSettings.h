/*
 * Answers the settings queries from constants or from memory, without touching a file. The radio
 * type and band exist twice: the configured pair is constant, while the current pair starts with
 * the same values and follows its setters. The band list starts empty and is filled through
 * AddBand.
 */
#pragma once
// Settings with the values a new INI file is created with, beside a given installation
// directory. Used until the INI file is read.

#include <vector>

#include "app/core/ShellSettings.h"

class DefaultShellSettings : public ShellSettings {
 public:
  explicit DefaultShellSettings(std::string installationDir);

  int GetAudio() const override { return 1; }
  int GetCorvane() const override { return 0; }
  int GetValidationWarningEnable() const override { return 0; }
  std::string GetInstallationDir() const override { return m_installationDir; }
  std::string GetBlankTemplate() const override { return "English.ctt"; }
  std::string GetProgrammerVersion() const override { return "123451234512345"; }
  std::string GetConfiguredRadioType() const override { return "BK1"; }
  std::string GetConfiguredRadioBand() const override { return "TS"; }
  std::string GetRadioType() const override { return m_radioType; }
  std::string GetRadioBand() const override { return m_radioBand; }
  void SetCurrentRadioType(const std::string& type) override { m_radioType = type; }
  void SetCurrentRadioBand(const std::string& band) override { m_radioBand = band; }
  void RemoveAllBands() override { m_bands.clear(); }
  void AddBand(const std::string& code) override;
  bool HasBand(const std::string& code) const override;

 private:
  // Empty or ending in a slash, so a file name can be appended directly.
  std::string m_installationDir;
  // The setters store what they are given, without comparing it with m_bands.
  std::string m_radioType = "BK1";
  std::string m_radioBand = "TS";
  std::vector<std::string> m_bands;
};
