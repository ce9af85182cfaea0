#pragma once
// A download's host for the tests: every question answered alike and kept, no security writes,
// and a fixed date.

#include <ctime>
#include <string>
#include <vector>

#include "radio/session/DownloadHost.h"

namespace session_test {

class FakeDownloadHost final : public DownloadHost {
 public:
  bool AskOkCancel(const std::string& text) override {
    questions.push_back(text);
    return ok;
  }
  bool AskYesNo(const std::string& text, bool) override {
    questions.push_back(text);
    return ok;
  }
  const SecuritySelections& Security() const override { return security; }
  bool TakeDownloadFromFile() override { return false; }
  // 5 March 2024, 09:07.
  std::tm LocalTimeNow() const override {
    std::tm now{};
    now.tm_mday = 5;
    now.tm_mon = 2;
    now.tm_year = 124;
    now.tm_hour = 9;
    now.tm_min = 7;
    return now;
  }

  SecuritySelections security;
  bool ok = true;  // the answer to every question
  std::vector<std::string> questions;
};

}  // namespace session_test
