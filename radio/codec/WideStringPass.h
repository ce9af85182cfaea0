#pragma once
// The pass over the received texts at the end of an upload: for a Russian customisation the
// texts of the Cyrillic parameters come back from the radio's ISO 8859-5, and the talk-group
// names are padded with blanks to their field size (for every customisation).
#include <optional>

class CustomisationStore;

namespace radio {

// Converts the texts of the download list's Cyrillic parameters in place, without change
// reports. Returns the number of the parameter at which the pass failed (an element the store
// lacks); texts converted before it stay converted.
std::optional<int> ConvertReceivedTexts(CustomisationStore& store, bool russian);

}  // namespace radio
