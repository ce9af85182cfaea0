#pragma once
// What each alignment parameter dialog edits and writes into the radio on OK: its comms host
// type, its parameter set, the alignment its changes invalidate and its requests in the order
// the radio takes them.
//
// The Tx dialog shows the coefficient matrices and the Tx bias without a write of their own; the
// Rx dialog writes the AGC calibrations too, one byte each as the Rx wizard writes them; the Misc
// dialog writes the loudspeaker power rating by its number as the Rx wizard's loudspeaker phase
// does, and so only to a mobile radio. Every value a dialog lets the user change thus reaches
// the radio.

#include "alignment/AlignParamRun.h"

namespace align_param {

const CAlignParamRun::Plan& TxPlan();
const CAlignParamRun::Plan& FrequencyPlan();
const CAlignParamRun::Plan& RxPlan();
const CAlignParamRun::Plan& MiscPlan();

}  // namespace align_param
