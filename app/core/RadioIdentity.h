#pragma once
// What the main frame tells the user about a radio from its codes: the model shown in the
// status bar, the base frequency of a band and the text for a disabled terminal.

#include <optional>
#include <string>

// The marketing model of a product type ("BK1" -> "NXB5000"); "???" for an unknown type.
std::string RadioModelName(const std::string& productType);

// Base frequency in MHz of the band whose code begins `bandText` (parameter 901.2); the XB band
// has a second base for band index 1. Nothing for an unknown band.
std::optional<double> BandBaseFrequency(const std::string& bandText, int alignBandIndex);

// The warning for a radio that reports itself disabled, or nothing when neither flag is set.
std::optional<std::string> TerminalDisabledText(bool subscriberDisabled, bool equipmentDisabled,
                                                int accessLevel);
