#pragma once
// The frequencies the wizard pages show: a channel of the session's calibration tables (900.i
// for the transmitter, 905.i for the receiver) above the base of the radio's band, in steps of
// 6.25 kHz, as "%8.5f" MHz.

#include <string>

#include "model/ParamIndex.h"

class AlignRunHost;
class CAlignParamStore;

// The base frequency in MHz of the band in 901.2 at the session's band index. Throws `who` +
// "\nAn invalid value was found in parameter [0901.2]" for a band without one.
double AlignBandBase(AlignRunHost& host, const std::string& who);
// The frequency of the channel kept in `channel`, `offsetMhz` above it.
std::string ChannelFrequencyText(CAlignParamStore& store, const CParamIndex& channel,
                                 double bandBase, double offsetMhz);
