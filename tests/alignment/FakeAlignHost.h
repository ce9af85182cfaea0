#pragma once
// An AlignHost for tests: the radio's kind and band, the settings and the command line as the
// test sets them; records every warning and question and answers questions from a queue (Yes
// when it is empty). FakeAlignHostOf gives the same over an interface derived from AlignHost.

#include <deque>
#include <string>
#include <vector>

#include "alignment/AlignHost.h"
#include "alignment/AlignParamStore.h"
#include "app/core/CommandLineParser.h"

template <class Host = AlignHost>
class FakeAlignHostOf : public Host {
 public:
  bool IsPortableRadio() const override { return portable; }
  std::string GetAlignBand() const override { return band; }
  int GetAlignmentMessages() const override { return messages; }
  std::string GetConfigurationFilePath() const override { return configurationFilePath; }
  const CCommandLineParser& GetCommandLine() const override { return commandLine; }

  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  bool AskWarningYesNo(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  bool portable = false;
  std::string band = "TS";
  int messages = 1;
  std::string configurationFilePath;
  CCommandLineParser commandLine{"/start/"};
  std::deque<bool> answers;
  std::vector<std::string> warnings;
  std::vector<std::string> questions;
};

using FakeAlignHost = FakeAlignHostOf<>;

inline std::string AlignRuleFile() { return std::string(QV_SOURCE_DIR) + "/data/AlgnRule.dat"; }
