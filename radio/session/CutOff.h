#pragma once
// What an operation leaves in the radio when it is cut off in the middle of one of its steps:
// the link to the radio lost (the radio gone silent, switched off and on, its cable pulled) or
// the program closed while the step ran. Each operation gives its steps theirs
// (CSessionEngine::SetCutOff), and the user is told what was under way, what the radio may hold
// now and what to repeat.

#include <functional>
#include <string>
#include <vector>

namespace session {

// How a running step was cut off: its radio lost, or the program closed.
enum class Cut { LinkLost, ProgramClosed };

struct StepCutOff {
  // What was under way, as it follows "while": "the customisation was being written".
  std::string activity = {};
  // What the radio may hold now and what to repeat.
  std::string outcome = {};
  // Whether the step's request may be sent again once the link is back (a read, the write of
  // one value). A request that the radio takes only just after its preparation (an image, a key
  // or PIN written after it) may not: a radio that lost it is no longer prepared for it, and the
  // operation ends. A restart request is never sent again either: the operation waits for its
  // radio, which has restarted once it is back.
  bool resendable = true;
  // When given, the whole message in place of activity and outcome, worked out as the cut-off
  // comes, for an operation whose outcome is what the radio acknowledged before it (a key
  // delivery records and reports it there; "" tells nothing).
  std::function<std::string(Cut)> told = nullptr;
  // For a request that may be sent again: the step the operation goes on from once its radio is
  // back, when that is not the step cut off, so that the radio back, which may be another one,
  // passes the reads and checks the operation made before (-1: the lost request is sent again).
  int resumeFrom = -1;
};

// "The link to the radio was lost while <activity>.\n<outcome>", or what `told` gives.
std::string LinkLostText(const StepCutOff& cutOff);
// "Closing the program stopped the radio operation while <activity>.\n<outcome>", or what
// `told` gives.
std::string ProgramClosedText(const StepCutOff& cutOff);

// A step of a prepared sequence: cut off by a radio that is lost, its operation ends there, as
// the radio has lost its preparation, so nothing of it is sent again; the user is told what
// `told` gives.
StepCutOff Unresumable(std::function<std::string(Cut)> told);

// "a", "a and b", "a, b and c".
std::string JoinNames(const std::vector<std::string>& names);

// The steps first to last, for an operation that gives a run of steps one cut-off.
std::vector<int> StepRange(int first, int last);

}  // namespace session
