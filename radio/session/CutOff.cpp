#include "radio/session/CutOff.h"

namespace session {

std::string LinkLostText(const StepCutOff& cutOff) {
  return "The link to the radio was lost while " + cutOff.activity + ".\n" + cutOff.outcome;
}

std::string ProgramClosedText(const StepCutOff& cutOff) {
  return "Closing the program stopped the radio operation while " + cutOff.activity + ".\n" +
         cutOff.outcome;
}

std::vector<int> StepRange(int first, int last) {
  std::vector<int> steps;
  for (int step = first; step <= last; ++step) steps.push_back(step);
  return steps;
}

}  // namespace session
