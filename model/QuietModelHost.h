#pragma once
// The outside world of a store that has no window, no document and no user (the template tool,
// benchmarks): the rule file's default radio, View > Legacy on, validation warnings off, nothing
// shown and nobody asked. Installed for its lifetime.

#include <string>
#include <utility>

#include "model/ModelHost.h"

class QuietModelHost : public ModelHost {
 public:
  explicit QuietModelHost(std::string ruleFile, std::string type = "BK1", std::string band = "TS")
      : m_ruleFile(std::move(ruleFile)), m_type(std::move(type)), m_band(std::move(band)) {
    Install(this);
  }
  ~QuietModelHost() override { Install(nullptr); }

  int GetUnicodeState(const CParamData&) const override { return 0; }
  void SetUnicodeState(const CParamData&, int) override {}
  std::string GetRadioBand() const override { return m_band; }
  void RemoveAllBands() override {}
  void AddBand(const std::string&) override {}
  std::string GetProgrammerVersion() const override { return {}; }
  bool IsLinkWasUp() const override { return false; }
  bool IsShowLegacy() const override { return true; }
  void SelectTab(const CParamData&, int) override {}
  void UpdateTabTitle(const CParamData&, int) override {}
  void Info(const std::string&) override {}
  std::string GetRadioType() const override { return m_type; }
  void SetCurrentRadioType(const std::string& type) override { m_type = type; }
  void SetCurrentRadioBand(const std::string& band) override { m_band = band; }
  bool HasBand(const std::string&) const override { return true; }
  std::string GetRuleFilePath() const override { return m_ruleFile; }
  int GetValidationWarningEnable() const override { return 0; }
  bool AskValidationWarning(const std::string&) override { return true; }
  void MarkDocumentModified(const CParamData&) override {}
  // Such a store describes no one's radio.
  std::string AskUserTextDescription(const std::string&, platform::CodePage) override { return {}; }

 private:
  std::string m_ruleFile;
  std::string m_type;
  std::string m_band;
};
