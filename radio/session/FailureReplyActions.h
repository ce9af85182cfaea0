#pragma once
// What the main frame does with an unspecified failure reply, by the step whose request failed
// (its reply tag) and the failure's detail byte, and which steps read the radio's identity.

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

// The step of `replyTag` reads a part of the radio's identity: a radio that withholds it
// (radio_identity::IsWithheld) passes its failed reply to the step's handler, which goes on
// without that part.
bool IsIdentityRead(int replyTag);

}  // namespace session
