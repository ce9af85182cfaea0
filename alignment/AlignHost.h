#pragma once
// What the alignment tool's plain C++ parts need of the window that owns them (the main frame):
// the radio being aligned, the alignment settings, the command line, and the user's answers.
// The application implements it; tests use a fake.

#include <string>

class CCommandLineParser;

class AlignHost {
 public:
  virtual ~AlignHost() = default;

  // The radio being aligned: portable or not (see IsPortableHardwareCode), and its band code
  // (characters 3 and 4 of its hardware code, "XB" for the dual-band radio).
  virtual bool IsPortableRadio() const = 0;
  virtual std::string GetAlignBand() const = 0;

  // [Alignment] Messages: 1 shows the alignment ordering and validity warnings.
  virtual int GetAlignmentMessages() const = 0;
  // [Alignment] Configuration File Path as the settings hold it.
  virtual std::string GetConfigurationFilePath() const = 0;
  // The program's command line: /A and the file named with it.
  virtual const CCommandLineParser& GetCommandLine() const = 0;

  // A warning with an OK button, and a warning with Yes and No (true for Yes). Both beep first
  // when the settings ask for sound.
  virtual void ShowWarning(const std::string& text) = 0;
  virtual bool AskWarningYesNo(const std::string& text) = 0;
};
