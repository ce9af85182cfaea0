#pragma once
// Writes rule files for tests into a private temporary folder and reads them into a store.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "FakeModelHost.h"
#include "model/Level1Rules.h"
#include "tests/TestFolder.h"

class RuleFileFixture : public ::testing::Test {
 protected:
  // Writes `text` as a rule file and returns its path.
  std::string WriteRules(const std::string& text, const std::string& name = "rules.dat") {
    const auto path = m_folder.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::unique_ptr<CLevel1Rules> Read(const std::string& text, int accessLevel = 3) {
    return std::make_unique<CLevel1Rules>(0, 0, accessLevel, WriteRules(text));
  }

  // The test's private folder, ending in a separator.
  std::string Folder() const { return m_folder.Folder(); }

  static std::string InstalledRuleFile() {
    return std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
  }

  FakeModelHost host;

 private:
  TestFolder m_folder{"qv-rules"};
};
