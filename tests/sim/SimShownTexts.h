#pragma once
// The texts of a customisation image as a radio shows them: the radio's side of the letters,
// written apart from the program's decoder and its code-page tables. The records' layout comes
// from the rules (each text's size, each field's type); the letters come from the standards'
// code pages (StandardLetters.h). A radio whose language (its record 8301) is Cyrillic (5)
// reads its 8-bit texts in ISO 8859-5, any other in Latin 1; its 16-bit texts (the replacement
// numbering's) are UCS-2 characters as they stand.

#include <cstdint>
#include <map>
#include <string>

#include "tests/sim/SimWire.h"

class CustomisationStore;

namespace sim {

enum class Numbering;

// The texts of `records` (each record's value bytes by its radio number), by the key of the
// document element each shows; the blanks that pad a fixed field are not shown. `rules` gives
// the layout; `language` is the radio's own when the records hold no 8301. Records without
// texts are passed over.
std::map<std::uint32_t, std::u16string> ShownTexts(CustomisationStore& rules,
                                                   const std::map<std::uint16_t, Bytes>& records,
                                                   Numbering numbering, int language);

}  // namespace sim
