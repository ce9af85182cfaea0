#pragma once
// Questions the plain C++ layers put to the user. The application answers them with message
// boxes; tests answer them with a fake.

#include <string>

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;

  // A plain box with OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
};
