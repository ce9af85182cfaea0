#pragma once
// The frequencies the wizard pages show: a channel of the session's calibration tables (900.i
// for the transmitter, 905.i for the receiver) in the radio's band, at a small offset above it,
// as "%8.5f" MHz. The band is the one the frequency texts of the store and the editor convert
// with, so a page and a dialog show one channel as one frequency.

#include <string>

#include "model/FrequencyBand.h"
#include "model/ParamIndex.h"

class AlignRunHost;

// The band of 901.2 in the session's store. Throws `who` + "\nAn invalid value was found in
// parameter [0901.2]" for a band the band table does not know.
FrequencyBand AlignBand(AlignRunHost& host, const std::string& who);
// The frequency of the channel kept in `channel`, in `band` at the session's band index (a
// dual-band radio's second band at 1), `offsetMhz` above it.
std::string ChannelFrequencyText(AlignRunHost& host, const FrequencyBand& band,
                                 const CParamIndex& channel, double offsetMhz);
