#pragma once
// The program's configuration from its INI file, the radio type and band of the customisation
// in use, and the frequency bands the rule file defines.
//
// Load reads the file once at start-up and refuses to start with a missing or invalid entry; the
// getters return cached values; each setter writes its key first and changes the cached value
// only when the write succeeded. Paths use '/'; the installation directory always ends in one.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/ShellSettings.h"

class CustomisationStore;
class UserPrompt;

// Thrown by Load with the whole report for the user; start-up shows it and ends the program.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CProgrammerSettings : public ShellSettings {
 public:
  explicit CProgrammerSettings(UserPrompt& prompt);

  // Reads every entry of iniPath. A missing file is created with the default entries when the
  // user agrees. Throws SettingsError listing missing and invalid entries; the settings then
  // keep what they held before.
  void Load(const std::string& iniPath);

  const std::string& GetIniPath() const { return iniPath_; }

  uint8_t GetPort() const { return values_.port; }
  int GetBaud() const { return values_.baud; }
  // [Communications] Device: a serial device path used instead of the port number; empty when
  // the port number is used. Not checked.
  std::string GetDevice() const { return values_.device; }
  int GetAlignmentMessages() const { return values_.alignmentMessages; }
  int GetUseConfigurationFile() const { return values_.useConfigurationFile; }
  std::string GetConfigurationFilePath() const { return values_.configurationFilePath; }
  std::string GetInstallationDir() const override { return values_.installationDir; }
  // [Installation] ShortDir, ending in '/' when not empty; not checked. The debug terminal
  // keeps its saved messages there.
  std::string GetShortDir() const { return values_.shortDir; }
  int GetAudio() const override { return values_.audio; }
  int GetValidationWarningEnable() const override { return values_.validationWarningEnable; }
  int GetCorvaneExport() const { return values_.corvaneExport; }
  int GetCorvane() const override { return values_.corvaneExport; }
  std::string GetBlankTemplate() const override { return values_.blankTemplate; }
  // [Version] Programmer Version as read; empty when the key is missing (it is never checked).
  std::string GetProgrammerVersion() const override { return values_.programmerVersion; }
  std::string GetConfiguredRadioType() const override { return values_.configuredRadioType; }
  std::string GetConfiguredRadioBand() const override { return values_.configuredRadioBand; }
  // The product type in use: three characters, the first "B" for a mobile, else a portable.
  std::string GetRadioType() const override { return currentRadioType_; }
  // The frequency band in use: two characters; it selects the rule file's band block.
  std::string GetRadioBand() const override { return currentRadioBand_; }

  // Only the low 8 bits of the port are written and kept.
  bool SetPort(int port);
  bool SetBaud(int baud);
  bool SetAlignmentMessages(int messages);
  bool SetUseConfigurationFile(int use);
  bool SetConfigurationFilePath(const std::string& path);
  bool SetBlankTemplate(const std::string& fileName);
  bool SetAudio(int audio);
  bool SetValidationWarningEnable(int enable);

  // Configure the radio type or band, write it to the INI file and adapt `document`, the
  // customisation the window holds (none: nothing to adapt): its hardware code follows, and
  // parameters the new type does not have or the new band's frequency parameters get their
  // defaults, with a message that tells the user. False, with nothing changed, when the INI file
  // cannot be written.
  bool SetRadioType(const std::string& type, CustomisationStore* document);
  bool SetRadioBand(const std::string& band, CustomisationStore* document);

  // The type and band a file or radio brings with its hardware code; nothing is written.
  void SetCurrentRadioType(const std::string& type) override { currentRadioType_ = type; }
  void SetCurrentRadioBand(const std::string& band) override { currentRadioBand_ = band; }

  // The band codes of the rule file in the order first met. GetFirstBand and GetNextBand give an
  // empty text when there is no further code, and GetNextBand keeps doing so until GetFirstBand.
  void RemoveAllBands() override;
  void AddBand(const std::string& code) override;
  bool HasBand(const std::string& code) const override;
  std::string GetFirstBand();
  std::string GetNextBand();

 private:
  struct Values {
    uint8_t port = 0;
    int baud = 0;
    std::string device;
    int alignmentMessages = 0;
    int useConfigurationFile = 0;
    std::string configurationFilePath;
    std::string installationDir;
    std::string shortDir;
    int audio = 0;
    int validationWarningEnable = 0;
    int corvaneExport = 0;
    std::string blankTemplate;
    std::string configuredRadioType;
    std::string configuredRadioBand;
    std::string programmerVersion;
  };

  UserPrompt& prompt_;
  std::string iniPath_;
  Values values_;
  std::string currentRadioType_;
  std::string currentRadioBand_;
  std::vector<std::string> bands_;
  int bandCursor_ = -1;  // -1: the iteration is finished
};
