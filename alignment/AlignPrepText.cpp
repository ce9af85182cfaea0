/*
 * Builds the shared error texts from numbers, putting a fallback word or mark in place of a value
 * outside the known range.
 */
#include "alignment/AlignPrepText.h"

namespace prep_text {

namespace {

// The request each state sends, where the error text names it.
struct StateRequest {
  int state;
  int request;
};
constexpr StateRequest kStateRequests[] = {
    {0, 117}, {1, 157}, {2, 1},   {6, 34},  {8, 35},  {9, 9},   {10, 17},  {11, 7},
    {12, 6},  {13, 18}, {14, 21}, {15, 22}, {16, 23}, {17, 24}, {18, 25},  {19, 27},
    {20, 8},  {21, 26}, {22, 29}, {23, 2},  {24, 3},  {25, 4},  {29, 115},
};

}  // namespace

std::string LastAction(int state, const std::string& before) {
  if (state < 0) return before;
  // State 6 gives "Reply to Msg 34"; a state with no entry, such as 3, falls through to UNKNOWN.
  for (const StateRequest& entry : kStateRequests)
    if (entry.state == state) return "Reply to Msg " + std::to_string(entry.request);
  return "UNKNOWN";
}

std::string CommsError(int linkState, const std::string& lastAction) {
  static const char* const kStateNames[] = {"Off State", "Reset State", "Ready State",
                                            "Transmit State"};
  // The range test keeps the four-entry array from being indexed outside 0 to 3.
  const char* name = linkState >= 0 && linkState <= 3 ? kStateNames[linkState] : "UNKNOWN";
  return std::string("Error communicating with radio\nComms in ") + name +
         " it should be in Ready State\nLast comms action: " + lastAction;
}

std::string WrongModeText(int mode) {
  // Only a single digit is shown: -1 or 12 becomes "?".
  const std::string digit = mode >= 0 && mode <= 9 ? std::to_string(mode) : "?";
  return "Reply to msg 117: The radio is in mode " + digit +
         ".\nAlignment cannot continue. The process will terminate.";
}

}  // namespace prep_text
