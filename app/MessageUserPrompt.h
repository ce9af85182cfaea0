#pragma once
// The plain C++ layers' questions answered with the program's message boxes.

#include "app/core/UserPrompt.h"

class CMessageUserPrompt : public UserPrompt {
 public:
  bool AskOkCancel(const std::string& text) override;
};
