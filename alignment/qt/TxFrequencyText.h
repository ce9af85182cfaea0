#pragma once
// The frequency of a Tx calibration channel as the wizard pages show it: the base of the
// radio's band plus the channel value of 900.i in steps of 6.25 kHz plus an offset, as "%8.5f"
// MHz.

#include <string>

class CAlignmentTool;
class CAlignParamStore;

// The base frequency in MHz of the band in 901.2, at the frame's band index. Throws `who` +
// "\nAn invalid value was found in parameter [0901.2]" for a band without one.
double AlignBandBase(CAlignmentTool& tool, CAlignParamStore& store, const std::string& who);
std::string TxFrequencyText(CAlignParamStore& store, double bandBase, int element,
                            double offsetMhz);
