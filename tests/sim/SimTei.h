#pragma once
// The TETRA Equipment Identity as a radio sends it in its reply to a read of 960.

#include <string>

#include "tests/sim/SimWire.h"

namespace sim {

// The TEI's digits packed two to a byte, high nibble first, in eight bytes whose nibbles
// beyond the digits are 0xF.
Bytes PackedTei(const std::string& digits);

}  // namespace sim
