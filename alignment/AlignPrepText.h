#pragma once
// The texts the alignment pages share: the communication error that names the link state and
// the last comms action, and the common warnings about the radio's replies.

#include <string>

namespace prep_text {

inline constexpr char kDataNotReceived[] =
    "Data was not received from the radio during communications. The current process will "
    "terminate.";
inline constexpr char kDataError[] =
    "An error was found in data received from the radio during communications. The current "
    "process will terminate.";
inline constexpr char kCannotCommunicate[] = "Programmer unable to communicate with radio.";
// Asked before Back leaves a receiver alignment page.
inline constexpr char kRxBackQuestion[] = "This will take you back to the start of RX alignment";
inline constexpr char kNoFileChosen[] =
    "No alignment configuration file has been selected.\nThis process will now be aborted.";

// The action of a preparation state, for the error text; `before` stands for no state yet.
std::string LastAction(int state, const std::string& before);
// "Error communicating with radio ..." for the client link state and the last action.
std::string CommsError(int linkState, const std::string& lastAction);
// The refusal of request 117 by a radio in `mode` (-1: no mode given).
std::string WrongModeText(int mode);

}  // namespace prep_text
