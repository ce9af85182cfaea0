#pragma once
// The settings the application shell reads. The program's settings object implements it; the
// shell depends on nothing more of it.

#include <string>

class ShellSettings {
 public:
  virtual ~ShellSettings() = default;

  // [General] Audio: 1 = beep with warnings, critical messages and at the end of an operation.
  virtual int GetAudio() const = 0;
  // [General] Corvane: 1 = offer File > Save As Corvane.
  virtual int GetCorvane() const = 0;
  // [Installation] Directory, ending in a separator.
  virtual std::string GetInstallationDir() const = 0;
  // [General] Blank Template, a file in the installation directory.
  virtual std::string GetBlankTemplate() const = 0;
  // Product type (three characters) and band (two characters) of the customisation in use.
  virtual std::string GetRadioType() const = 0;
  virtual std::string GetRadioBand() const = 0;
};
