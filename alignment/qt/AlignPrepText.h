#pragma once
// The texts the two preparation dialogs share: the communication error that names the link
// state and the last comms action, and their common warnings.

#include <string>

namespace prep_text {

inline constexpr char kDataNotReceived[] =
    "Data was not received from the radio during communications. The current process will "
    "terminate.";
inline constexpr char kNoFileChosen[] =
    "No alignment configuration file has been selected.\nThis process will now be aborted.";

// The action of a preparation state, for the error text; `before` stands for no state yet.
std::string LastAction(int state, const std::string& before);
// "Error communicating with radio ..." for the client link state and the last action.
std::string CommsError(int linkState, const std::string& lastAction);
// The refusal of request 117 by a radio in `mode` (-1: no mode given).
std::string WrongModeText(int mode);

}  // namespace prep_text
