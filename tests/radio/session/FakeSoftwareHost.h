#pragma once
// A software download's host for the tests: a chosen file, every question answered alike and
// kept, the confirmations shown, and a folder of its own, made afresh, for an upgrade's copy of
// the radio's customisation.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "radio/session/SoftwareDownloadHost.h"

namespace session_test {

class FakeSoftwareHost final : public SoftwareDownloadHost {
 public:
  FakeSoftwareHost() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qv_restore_copy_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::filesystem::filesystem_error("cannot create the test's folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    copyFolder = pattern + "/";
  }
  ~FakeSoftwareHost() override { std::filesystem::remove_all(copyFolder); }
  FakeSoftwareHost(const FakeSoftwareHost&) = delete;
  FakeSoftwareHost& operator=(const FakeSoftwareHost&) = delete;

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
  std::string copyFolder;
  std::string documentProductType = "BK1";  // the window's customisation's
  CustomisationStore* restored = nullptr;   // an upgrade's
};

}  // namespace session_test
