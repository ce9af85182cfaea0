#pragma once
// A software download's host for the tests: a chosen file, every question answered alike and
// kept, the confirmations shown, and a folder of its own, made afresh, for an upgrade's copy of
// the radio's customisation.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "radio/session/SoftwareDownloadHost.h"
#include "tests/TestFolder.h"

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
  std::string RestoreCopyFolder() const override { return copyFolder; }

  // The customisation files in the copy folder.
  std::vector<std::string> Copies() const {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(copyFolder))
      copies.push_back(entry.path().string());
    return copies;
  }
  std::string DocumentProductType() const override { return documentProductType; }
  CustomisationStore* RestoredCustomisation() const override { return restored; }

  std::optional<std::string> file;
  bool yes = true;
  bool confirm = true;
  std::vector<std::string> questions;
  std::vector<SoftwareConfirmation> confirmations;
  std::string documentProductType = "BK1";  // the window's customisation's
  CustomisationStore* restored = nullptr;   // an upgrade's
  TestFolder folder{"qv_restore_copy"};
  std::string copyFolder = folder.Folder();  // where an upgrade keeps its copy
};

}  // namespace session_test
