// qvblanktemplate: writes the blank template, a .ctt file holding every parameter of the rule
// file with its default value.
//
//   qvblanktemplate RULEFILE OUTPUT
//
// The store is built at Engineering level, so that every parameter is there, for the rule
// file's own default radio (product type BK1, band TS). The template leaves out the values that
// belong to one radio; a load takes type and band from the settings anyway.

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"

namespace {

constexpr int kEngineeringLevel = 3;

// The outside world of a store with no window, no document and no user: the rule file's
// default radio, and nothing to show or ask.
class TemplateHost : public ModelHost {
 public:
  explicit TemplateHost(std::string ruleFile) : m_ruleFile(std::move(ruleFile)) { Install(this); }
  ~TemplateHost() override { Install(nullptr); }

  int GetUnicodeState() const override { return 0; }
  void SetUnicodeState(int) override {}
  std::string GetRadioBand() const override { return m_band; }
  void RemoveAllBands() override {}
  void AddBand(const std::string&) override {}
  std::string GetProgrammerVersion() const override { return {}; }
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
  std::string GetRuleFilePath() const override { return m_ruleFile; }
  // The template describes no one's radio.
  std::string AskUserTextDescription(const std::string&) override { return {}; }

 private:
  std::string m_ruleFile;
  std::string m_type = "BK1";
  std::string m_band = "TS";
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvblanktemplate RULEFILE OUTPUT\n");
    return 2;
  }
  try {
    TemplateHost host(argv[1]);
    CustomisationStore store(0, 0, argv[1], kEngineeringLevel);
    store.SetDefaults();
    CArchive archive(CArchive::store, argv[2]);
    store.Serialize(archive);
    archive.WriteFile();
  } catch (const CRulesError& error) {
    std::fprintf(stderr, "qvblanktemplate: %s\n", error.GetMessage().c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qvblanktemplate: %s\n", error.what());
    return 1;
  }
  return 0;
}
