#pragma once
// A user who answers Cancel to every OK/Cancel question.

#include <string>

#include "app/core/UserPrompt.h"

class NoPrompt : public UserPrompt {
 public:
  bool AskOkCancel(const std::string&) override { return false; }
};
