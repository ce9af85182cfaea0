#pragma once
// The captions of the Tx alignment phase pages: the phase's number among the wizard's phases
// (one fewer on a portable radio, which has no bias 1 page), and the note of the repeat for
// the second band of a dual-band radio.

#include <string>

class AlignRunHost;

// "Tx Alignment - Phase <portable> of 4" or "... <mobile> of 5", followed by `repeatNote` while
// the band index is 1.
std::string TxPhaseCaption(const AlignRunHost& host, int portablePhase, int mobilePhase,
                           const char* repeatNote = " (Rpt for band 1)");
