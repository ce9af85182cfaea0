#pragma once
// The model asks and tells the user through the program's own boxes, as the program's model host
// does, over the rule file's default radio: for the checks in which those boxes are really shown.

#include <string>

#include "app/Message.h"
#include "model/QuietModelHost.h"

class BoxModelHost : public QuietModelHost {
 public:
  using QuietModelHost::QuietModelHost;
  bool AskCharacterSetChange(const std::string& question) override {
    return CMessage::Warning(question, mb::YESNO) == IDYES;
  }
  void ShowWarning(const std::string& text) override { CMessage::Warning(text); }
  void ShowCritical(const std::string& text) override { CMessage::Critical(text); }
  void Info(const std::string& text) override { CMessage::Info(text); }
};
