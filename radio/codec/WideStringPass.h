#pragma once
// The pass over the received texts at the end of an upload: when the customisation read is a
// Cyrillic one, the texts of the Cyrillic parameters come back from the radio's ISO 8859-5. The
// texts keep what the radio held for them: the blanks that pad a talk-group name to its field
// stay on the radio.
#include <optional>

class CustomisationStore;

namespace radio {

// Converts the texts of the download list's Cyrillic parameters in place, without change
// reports. Returns the number of the parameter at which the pass failed (an element the store
// lacks); texts converted before it stay converted.
std::optional<int> ConvertReceivedTexts(CustomisationStore& store);

}  // namespace radio
