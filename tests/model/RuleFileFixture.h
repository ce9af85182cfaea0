#pragma once
// Writes rule files for tests into a private temporary folder and reads them into a store.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FakeModelHost.h"
#include "model/Level1Rules.h"

class RuleFileFixture : public ::testing::Test {
 protected:
  // A folder of its own, made afresh: a name built from the test's would nest under the "/" of
  // a parameterised test's name (and stay behind), and could be another user's from an earlier
  // run.
  RuleFileFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_rules_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::filesystem::filesystem_error("cannot create the test's folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    m_folder = pattern;
  }
  ~RuleFileFixture() override { std::filesystem::remove_all(m_folder); }

  // Writes `text` as a rule file and returns its path.
  std::string WriteRules(const std::string& text, const std::string& name = "rules.dat") {
    const auto path = (m_folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::unique_ptr<CLevel1Rules> Read(const std::string& text, int accessLevel = 3) {
    return std::make_unique<CLevel1Rules>(0, 0, accessLevel, WriteRules(text));
  }

  // The test's private folder, ending in a separator.
  std::string Folder() const { return (m_folder / "").string(); }

  static std::string InstalledRuleFile() {
    return std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
  }

  FakeModelHost host;

 private:
  std::filesystem::path m_folder;
};
