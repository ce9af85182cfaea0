/*
 * Words the warning for a failed lock test according to the detail byte, with the frequency text
 * inserted unchanged before "MHz".
 */
#include "alignment/LockTestText.h"

std::string LockTestFailureText(bool tx, const std::string& frequency, int detail) {
  const std::string test = std::string(tx ? "Tx" : "Rx") + " test frequency " + frequency;
  if (detail == 0)
    return "Synthesiser Lock Test. The Radio would not lock on " + test +
           "MHz.\nThis may mean that the radio will not operate at frequencies close to "
           "this.\nThis process will be aborted";
  if (detail == 1)
    return "Error returned from radio.\nSynthesiser Lock Test. The Radio locked on " + test +
           "MHz.\nThis process will be aborted";
  // CFreqP1Run also gets here with -1, when the reply had no detail byte.
  return kUnrecognisedFailureText;
}
