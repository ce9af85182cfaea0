#pragma once
// What the main frame does with an unspecified failure reply, by the step whose request failed
// (its reply tag) and the failure's detail byte.

#include <string>

namespace session {

struct UnspecifiedFailureAction {
  enum class Kind {
    Standard,  // the standard warning and abort of the comms-client interface
    PassOn,    // the step's handler takes the failed reply
    Abort,     // `text` is shown and the operation aborted
  };
  Kind kind = Kind::Standard;
  std::string text;         // a warning shown first for PassOn, the abort text for Abort
  int downloadWarning = 0;  // bit added to the download warnings for PassOn
};

UnspecifiedFailureAction UnspecifiedFailureFor(int replyTag, int detail);

}  // namespace session
