#pragma once
// A ModelHost for tests: records what the model asked of the outside world. Installed for its
// lifetime. Like the program's window it holds one document: what concerns another store
// (its tabs, its modified flag, its Unicode-text state) is not recorded.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/CustomisationStore.h"
#include "model/ModelHost.h"

class CustomisationStore;

class FakeModelHost : public ModelHost {
 public:
  FakeModelHost() { Install(this); }
  ~FakeModelHost() override { Install(nullptr); }

  int GetUnicodeState(const CParamData& store) const override {
    return IsDocument(store) ? unicodeState : 0;
  }
  void SetUnicodeState(const CParamData& store, int state) override {
    if (IsDocument(store)) unicodeState = state;
  }

  std::string GetRadioBand() const override { return radioBand; }
  void RemoveAllBands() override { bands.clear(); }
  void AddBand(const std::string& code) override {
    if (std::find(bands.begin(), bands.end(), code) == bands.end()) bands.push_back(code);
  }
  std::string GetProgrammerVersion() const override { return programmerVersion; }

  bool IsLinkWasUp() const override { return linkWasUp; }
  bool IsShowLegacy() const override { return showLegacy; }

  void SelectTab(const CParamData& store, int tab) override {
    if (IsDocument(store)) selectedTabs.push_back(tab);
  }
  void UpdateTabTitle(const CParamData& store, int tab) override {
    if (IsDocument(store)) updatedTabTitles.push_back(tab);
  }
  void Info(const std::string& text) override { infoBoxes.push_back(text); }

  std::string GetRadioType() const override { return radioType; }
  void SetCurrentRadioType(const std::string& type) override { radioType = type; }
  void SetCurrentRadioBand(const std::string& band) override { radioBand = band; }
  bool HasBand(const std::string& code) const override {
    return std::find(bands.begin(), bands.end(), code) != bands.end();
  }
  std::string GetRuleFilePath() const override { return ruleFilePath; }
  int GetValidationWarningEnable() const override { return validationWarningEnable; }
  bool AskValidationWarning(const std::string& text) override {
    validationWarnings.push_back(text);
    return answerWarningsYes;
  }
  void MarkDocumentModified(const CParamData& store) override {
    modifiedStores.push_back(&store);
    if (IsDocument(store)) documentModified = true;
  }

  int AskUnknownParameter(const std::string& question) override {
    questions.push_back(question);
    if (answers.empty()) return 2;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool AskCharacterSetChange(const std::string& question) override {
    characterSetQuestions.push_back(question);
    return answerCharacterSetChangeYes;
  }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void ShowCritical(const std::string& text) override { criticals.push_back(text); }
  std::optional<std::string> RadioHardwareCode() const override { return radioHardwareCode; }
  void NoteRadioHardwareCode(const std::string& code) override { radioHardwareCode = code; }
  std::string AskUserTextDescription(const std::string&, platform::CodePage) override {
    return userText;
  }
  std::tm LocalTimeNow() const override { return now; }

  int unicodeState = 0;
  std::string radioBand;
  std::vector<std::string> bands;
  std::string programmerVersion;
  bool linkWasUp = false;
  bool showLegacy = false;

  bool IsDocument(const CParamData& store) const { return &store == documentStore; }

  // The store of the window's document, if any.
  const CParamData* documentStore = nullptr;
  std::vector<int> selectedTabs;
  std::vector<int> updatedTabTitles;
  bool documentModified = false;
  std::vector<std::string> infoBoxes;
  std::string radioType;
  std::string ruleFilePath;
  int validationWarningEnable = 1;
  bool answerWarningsYes = true;
  std::vector<std::string> validationWarnings;
  std::vector<const CParamData*> modifiedStores;

  // Customisation files: the answers given to the unknown-parameter question in turn (Cancel
  // when they run out), and what the model showed and asked.
  std::vector<int> answers;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
  std::vector<std::string> criticals;
  std::optional<std::string> radioHardwareCode;  // once a radio's code was read
  std::string userText;
  std::tm now{};
  // The questions before a change of the character set, and the answer to them.
  std::vector<std::string> characterSetQuestions;
  bool answerCharacterSetChangeYes = false;
};
