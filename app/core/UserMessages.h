#pragma once
// The message boxes that the user logic shows, implemented by the window side (and by fakes in
// tests).

#include <string>

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  virtual void Info(const std::string& text) = 0;
  virtual void Warning(const std::string& text) = 0;
  virtual void Critical(const std::string& text) = 0;
  // An Info box with OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
};
