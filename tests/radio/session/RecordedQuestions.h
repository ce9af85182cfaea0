#pragma once
// The questions of the parameter-list check as a radio that lists only what the rules know
// leaves them: none is expected, and any that comes is kept for the test to see and answered
// Cancel or No, unless the test says Yes.

#include <string>
#include <vector>

#include "radio/codec/ParameterListCheck.h"

namespace session_test {

class RecordedQuestions final : public ParameterListQuestions {
 public:
  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override {
    asked.push_back(text);
    return yes ? UnknownParameterAnswer::Yes : UnknownParameterAnswer::Cancel;
  }
  bool AskIgnoreMismatch(const std::string& text) override {
    asked.push_back(text);
    return yes;
  }
  void Warning(const std::string& text) override { asked.push_back(text); }
  void Critical(const std::string& text) override { asked.push_back(text); }

  std::vector<std::string> asked;
  bool yes = false;  // the answer to every question
};

}  // namespace session_test
