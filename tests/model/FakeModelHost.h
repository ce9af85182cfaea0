#pragma once
// A ModelHost for tests: records what the model asked of the outside world. Installed for its
// lifetime.

#include <algorithm>
#include <string>
#include <vector>

#include "model/ModelHost.h"

class FakeModelHost : public ModelHost {
 public:
  FakeModelHost() { Install(this); }
  ~FakeModelHost() override { Install(nullptr); }

  int GetUnicodeState() const override { return unicodeState; }
  void SetUnicodeState(int state) override { unicodeState = state; }

  std::string GetRadioBand() const override { return radioBand; }
  void RemoveAllBands() override { bands.clear(); }
  void AddBand(const std::string& code) override {
    if (std::find(bands.begin(), bands.end(), code) == bands.end()) bands.push_back(code);
  }
  std::string GetProgrammerVersion() const override { return programmerVersion; }

  bool IsLinkWasUp() const override { return linkWasUp; }
  bool IsShowLegacy() const override { return showLegacy; }

  int AskUnknownParameter(const std::string& question) override {
    questions.push_back(question);
    if (answers.empty()) return 2;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  void ShowCritical(const std::string& text) override { criticals.push_back(text); }
  void UpdateTabTitle(int group) override { updatedTabs.push_back(group); }
  std::string GetRadioType() const override { return radioType; }
  bool IsHardwareCodeRead() const override { return hardwareCodeRead; }
  std::string AskUserTextDescription(const std::string&) override { return userText; }
  std::tm LocalTimeNow() const override { return now; }

  int unicodeState = 0;
  std::string radioBand;
  std::vector<std::string> bands;
  std::string programmerVersion;
  bool linkWasUp = false;
  bool showLegacy = false;

  // Customisation files: the answers given to the unknown-parameter question in turn (Cancel
  // when they run out), and what the model showed and asked.
  std::vector<int> answers;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
  std::vector<std::string> criticals;
  std::vector<int> updatedTabs;
  std::string radioType;
  bool hardwareCodeRead = false;
  std::string userText;
  std::tm now{};
};
