#pragma once
// The one exception of the password file: a text for the user and a code that callers test
// (code 1, no master file, is told apart from every other failure).

#include <exception>
#include <string>

class CPwdFileError : public std::exception {
 public:
  CPwdFileError(std::string message, int code) : m_message(std::move(message)), m_code(code) {}

  const std::string& Message() const noexcept { return m_message; }
  int Code() const noexcept { return m_code; }
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
  int m_code;
};
