/*
 * Words the two cut-off messages, which differ only in their opening, and supplies helpers for
 * building cut-offs and their texts.
 */
#include "radio/session/CutOff.h"

#include <utility>

namespace session {

std::string LinkLostText(const StepCutOff& cutOff) {
  // The callback's text is final, even when empty; activity and outcome are then ignored.
  if (cutOff.told) return cutOff.told(Cut::LinkLost);
  return "The link to the radio was lost while " + cutOff.activity + ".\n" + cutOff.outcome;
}

std::string ProgramClosedText(const StepCutOff& cutOff) {
  if (cutOff.told) return cutOff.told(Cut::ProgramClosed);
  return "Closing the program stopped the radio operation while " + cutOff.activity + ".\n" +
         cutOff.outcome;
}

StepCutOff Unresumable(std::function<std::string(Cut)> told) {
  return {.resendable = false, .told = std::move(told)};
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With three names, i = 1 adds a comma and i = 2, the last, adds "and".
    if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
    joined += names[i];
  }
  return joined;
}

std::vector<int> StepRange(int first, int last) {
  std::vector<int> steps;
  // Both ends are included: 3 to 5 gives 3, 4, 5, while 5 to 3 gives an empty list.
  for (int step = first; step <= last; ++step) steps.push_back(step);
  return steps;
}

}  // namespace session
