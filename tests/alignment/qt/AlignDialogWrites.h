#pragma once
// What OK on each alignment parameter dialog writes to the radio, in order: each request with
// the parameter whose values it carries, as the radio's contract numbers them. A mobile's
// loudspeaker rating follows the Misc dialog's writes, written by its number.

#include <cstdint>
#include <utility>
#include <vector>

namespace align_frame {

using DialogWrites = std::vector<std::pair<std::uint8_t, int>>;

inline const DialogWrites kTxDialogWrites = {{34, 900}, {7, 922}};
inline const DialogWrites kFrequencyDialogWrites = {{9, 910}};
inline const DialogWrites kRxDialogWrites = {{35, 905}, {6, 930},  {27, 938}, {8, 939},
                                             {18, 932}, {21, 933}, {22, 934}, {23, 935},
                                             {24, 936}, {25, 937}, {26, 940}};
inline const DialogWrites kMiscDialogWrites = {{29, 950}, {2, 951}, {3, 952}, {4, 953}};

}  // namespace align_frame
