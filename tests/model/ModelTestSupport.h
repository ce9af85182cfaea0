#pragma once
// Test helpers of the model: CRulesError checks and readable parameter indices.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "model/ParamIndex.h"
#include "model/RulesError.h"

inline void PrintTo(const CParamIndex& index, std::ostream* os) {
  *os << "(" << index.GetIndex() << ", " << index.GetSubIndex1() << ", " << index.GetSubIndex2()
      << ")";
}

// Checks that a call throws CRulesError with exactly the given message and code.
template <class Call>
::testing::AssertionResult ThrowsRulesError(Call&& call, const std::string& message, int code) {
  try {
    call();
  } catch (const CRulesError& error) {
    if (error.GetMessage() == message && error.GetCode() == code)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "threw \"" << error.GetMessage() << "\" (" << error.GetCode() << "), expected \""
           << message << "\" (" << code << ")";
  }
  return ::testing::AssertionFailure() << "no CRulesError, expected \"" << message << "\"";
}
