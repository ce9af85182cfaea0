/*
 * Turns a stored channel number into display text: AlignBand finds the radio's band, and the
 * caller passes it to ChannelFrequencyText, which reads the channel, converts it and adds the
 * offset in MHz.
 */
#include "alignment/AlignFrequency.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignRunHost.h"

FrequencyBand AlignBand(AlignRunHost& host, const std::string& who) {
  std::string code;
  if (CAlignParamStore* store = host.GetAlignParamStore())
    store->GetText(CParamIndex(901, 2), code);
  const std::optional<FrequencyBand> band = FindFrequencyBand(code);
  if (!band) throw who + "\nAn invalid value was found in parameter [0901.2]";
  return *band;
}

std::string ChannelFrequencyText(AlignRunHost& host, const FrequencyBand& band,
                                 const CParamIndex& channel, double offsetMhz) {
  // The session must have a store, and `channel` must name a 16-bit element.
  CAlignParamStore& store = *host.GetAlignParamStore();
  const auto value = *static_cast<const std::uint16_t*>(store[channel]);
  char text[32];
  // 68.5 MHz comes out as "68.50000"; a shorter number is padded on the left to eight characters.
  std::snprintf(text, sizeof text, "%8.5f",
                FrequencyOfChannel(value, band, host.GetAlignBandIndex()) + offsetMhz);
  return text;
}
