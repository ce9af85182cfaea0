#pragma once
// The enabling rules of the main frame's commands as a pure function of the frame's state, so
// that the window applies them in one place and tests can check them without a window.

#include <map>

// Client link states of the radio link; 2 and 3 mean that a radio is connected.
enum LinkState { LINK_CLOSED = 0, LINK_DOWN = 1, LINK_IDLE = 2, LINK_BUSY = 3 };

struct FrameState {
  bool busy = false;    // a progress dialog exists
  int accessLevel = 0;  // 0 nobody logged on .. 3 Engineering
  int linkState = LINK_CLOSED;
  bool documentModified = false;
  int printMode = 0;  // 0 none, 1 customisation, 2 radio user guide
  bool debugTerminalOpen = false;
  bool parameterError = false;
  bool showLegacy = false;
  bool linkWasUp = false;
  bool corvaneEnabled = false;         // [General] Corvane is 1
  bool gpsSoftwareFitted = false;      // the document's radio takes GPS software
  std::map<int, bool> alignmentFlags;  // the alignment tool's own flag per command
};

struct CommandState {
  bool enabled = true;
  bool checked = false;
  bool removed = false;  // the item leaves the menu (Save As Corvane without the setting)
};

// The alignment tool's flags at start: only Open Session is offered.
std::map<int, bool> InitialAlignmentFlags();

// The state of command `id` under `state`. Commands whose rules belong to pages and editing
// (paging, goto, delete) are enabled.
CommandState EvaluateCommand(int id, const FrameState& state);
