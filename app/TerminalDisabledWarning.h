#pragma once
// The warning the program gives when a radio reply reports the terminal disabled.

#include <string>

// Warns, in the words of the user's access level, when the reply's data says the subscriber or
// the equipment is disabled; true then. A failed reply (status -1) or one too short to tell
// warns of nothing.
bool CheckTerminalDisabled(int replyStatus, const std::string& data, int accessLevel);
