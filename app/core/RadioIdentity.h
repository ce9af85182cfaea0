#pragma once
// What the main frame tells the user about a radio from its codes: the model shown in the
// status bar and the text for a disabled terminal.

#include <optional>
#include <string>

// The marketing model of a product type ("BK1" -> "NXB5000"); "???" for an unknown type.
std::string RadioModelName(const std::string& productType);

// The warning for a radio that reports itself disabled, or nothing when neither flag is set.
std::optional<std::string> TerminalDisabledText(bool subscriberDisabled, bool equipmentDisabled,
                                                int accessLevel);
