#pragma once
// What the radio software download needs of the main window besides the session host: the
// software file, the user's answers to its questions and the confirmation before the radio is
// touched. The main frame implements it; tests use a fake.

#include <optional>
#include <string>

class CustomisationStore;

// The values the confirmation shows before the software goes to the radio.
struct SoftwareConfirmation {
  int buildStandard = 0;  // the file's
  int buildDigit = 0;     // the radio's
  long fileSizeKb = 0;
  char productType = 0;
  char downloadType = 0;
  std::string headerText;
};

class SoftwareDownloadHost {
 public:
  virtual ~SoftwareDownloadHost() = default;

  // The software file to download: the one chosen beforehand (Find File), else the user's
  // choice; nothing when the user cancels.
  virtual std::optional<std::string> ChooseSoftwareFile() = 0;
  // A warning with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // The confirmation with the file's and the radio's values; true for Continue.
  virtual bool ConfirmSoftware(const SoftwareConfirmation& values) = 0;
  // The folder (ending in a separator) where an upgrade keeps the customisation it read from the
  // radio until it is restored: one the program may write.
  virtual std::string RestoreCopyFolder() const = 0;
  // The product type (901.1) of the customisation the window holds, for a radio that cannot
  // give its own; empty when it holds none.
  virtual std::string DocumentProductType() const = 0;
  // The customisation an upgrade read from its radio and writes back after the software, of
  // which it keeps a copy meanwhile; null when there is none.
  virtual CustomisationStore* RestoredCustomisation() const = 0;
};
