#pragma once
// The warnings of the wizard pages' synthesiser lock tests and of the failure replies they
// cannot read.

#include <string>

inline constexpr char kUnrecognisedFailureText[] =
    "Unspecified Comms Failure (unrecognised failure code).\nThis process will be aborted";

// The warning of a lock test on the Tx (or Rx) test frequency `frequency` (MHz text) that
// failed with the radio's detail byte: 0 not locked, 1 an error after locking, anything else
// unrecognised.
std::string LockTestFailureText(bool tx, const std::string& frequency, int detail);
