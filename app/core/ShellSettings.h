#pragma once
// The settings the application shell reads, and the radio type and band in use that files and
// radios change. The program's settings object implements it; the shell depends on nothing
// more of it.

#include <string>

class ShellSettings {
 public:
  virtual ~ShellSettings() = default;

  // [General] Audio: 1 = beep with warnings, critical messages and at the end of an operation.
  virtual int GetAudio() const = 0;
  // [General] Corvane: 1 = offer File > Save As Corvane.
  virtual int GetCorvane() const = 0;
  // [General] ValidationWarningEnable: level-2 validation asks its warnings while not 0.
  virtual int GetValidationWarningEnable() const = 0;
  // [Installation] Directory, ending in a separator.
  virtual std::string GetInstallationDir() const = 0;
  // [General] Blank Template, a file in the installation directory.
  virtual std::string GetBlankTemplate() const = 0;
  // [Version] Programmer Version; parameter 23 of every loaded or saved customisation gets it.
  virtual std::string GetProgrammerVersion() const = 0;
  // [Radio] Type and Band as configured.
  virtual std::string GetConfiguredRadioType() const = 0;
  virtual std::string GetConfiguredRadioBand() const = 0;
  // Product type (three characters) and band (two characters) of the customisation in use.
  virtual std::string GetRadioType() const = 0;
  virtual std::string GetRadioBand() const = 0;
  // The type and band a file or radio brings; nothing is written to the INI file.
  virtual void SetCurrentRadioType(const std::string& type) = 0;
  virtual void SetCurrentRadioBand(const std::string& band) = 0;

  // The band codes the rule file defines, refilled each time it is read.
  virtual void RemoveAllBands() = 0;
  virtual void AddBand(const std::string& code) = 0;
  virtual bool HasBand(const std::string& code) const = 0;
};
