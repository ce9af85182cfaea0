#pragma once
// The questions of the parameter-list check as a radio that lists only what the rules know
// leaves them: none is expected, and any that comes is kept for the test to see and answered
// Cancel or No.

#include <string>
#include <vector>

#include "radio/codec/ParameterListCheck.h"

namespace session_test {

class RecordedQuestions final : public ParameterListQuestions {
 public:
  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override {
    asked.push_back(text);
    return UnknownParameterAnswer::Cancel;
  }
  bool AskIgnoreMismatch(const std::string& text) override {
    asked.push_back(text);
    return false;
  }
  void Warning(const std::string& text) override { asked.push_back(text); }
  void Critical(const std::string& text) override { asked.push_back(text); }

  std::vector<std::string> asked;
};

}  // namespace session_test
