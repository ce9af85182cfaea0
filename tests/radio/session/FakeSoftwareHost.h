#pragma once
// A software download's host for the tests: a chosen file, every question answered alike and
// kept, and the confirmations shown.

#include <optional>
#include <string>
#include <vector>

#include "radio/session/SoftwareDownloadHost.h"

namespace session_test {

class FakeSoftwareHost final : public SoftwareDownloadHost {
 public:
  std::optional<std::string> ChooseSoftwareFile() override { return file; }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return yes;
  }
  bool ConfirmSoftware(const SoftwareConfirmation& values) override {
    confirmations.push_back(values);
    return confirm;
  }
  std::string DocumentProductType() const override { return documentProductType; }

  std::optional<std::string> file;
  bool yes = true;
  bool confirm = true;
  std::vector<std::string> questions;
  std::vector<SoftwareConfirmation> confirmations;
  std::string documentProductType = "BK1";  // the window's customisation's
};

}  // namespace session_test
