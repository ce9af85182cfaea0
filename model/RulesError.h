#pragma once
// The exception of the whole parameter model: a message and a code. Callers tell the normal end
// of a parameter walk (code 27) and the pack-date range errors from real failures by the code.

#include <exception>
#include <string>

enum RulesErrorCode : int {
  RULES_ERROR_GENERAL = 0,
  RULES_ERROR_TETRACHAN_FREQUENCY = 2,
  RULES_ERROR_NUMBER_BASE = 21,
  RULES_ERROR_12NC_PARTS = 22,
  RULES_ERROR_TSI_SEPARATORS = 23,
  RULES_ERROR_BYTE_OVERRANGE = 24,
  RULES_ERROR_NUMBER_TEXT = 26,
  RULES_ERROR_END_OF_WALK = 27,
  RULES_ERROR_NAME_NOT_FOUND = 28,
  RULES_ERROR_PACKDATE_PARTS = 29,
  RULES_ERROR_PACKDATE_OVERRANGE = 30,
  RULES_ERROR_PACKDATE_UNDERRANGE = 31,
};

class CRulesError : public std::exception {
 public:
  CRulesError(std::string message, int code) : m_message(std::move(message)), m_code(code) {}

  std::string GetMessage() const { return m_message; }
  int GetCode() const { return m_code; }
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
  int m_code;
};
