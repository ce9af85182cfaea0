#pragma once
// The model's outside world in a benchmark: the rule file's default radio (BK1, band TS), View >
// Legacy on, no document and nobody to ask. Installed for its lifetime.

#include <string>

#include "model/ModelHost.h"

class BenchModelHost : public ModelHost {
 public:
  BenchModelHost() { Install(this); }
  ~BenchModelHost() override { Install(nullptr); }

  int GetUnicodeState() const override { return 0; }
  void SetUnicodeState(int) override {}
  std::string GetRadioBand() const override { return m_band; }
  void RemoveAllBands() override {}
  void AddBand(const std::string&) override {}
  std::string GetProgrammerVersion() const override { return "1.0"; }
  bool IsLinkWasUp() const override { return false; }
  bool IsShowLegacy() const override { return true; }
  CustomisationStore* GetActiveStore() override { return nullptr; }
  void SelectTab(int) override {}
  void UpdateTabTitle(int) override {}
  void SetDocumentModified() override {}
  void Info(const std::string&) override {}
  std::string GetRadioType() const override { return m_type; }
  void SetCurrentRadioType(const std::string& type) override { m_type = type; }
  void SetCurrentRadioBand(const std::string& band) override { m_band = band; }
  bool HasBand(const std::string&) const override { return true; }
  std::string GetRuleFilePath() const override { return QV_SOURCE_DIR "/data/TestRule.dat"; }

 private:
  std::string m_type = "BK1";
  std::string m_band = "TS";
};
