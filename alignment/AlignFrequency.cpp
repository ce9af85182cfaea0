#include "alignment/AlignFrequency.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignRunHost.h"
#include "app/core/RadioIdentity.h"

namespace {

constexpr double kChannelStepMhz = 0.00625;

}  // namespace

double AlignBandBase(AlignRunHost& host, const std::string& who) {
  std::string band;
  if (CAlignParamStore* store = host.GetAlignParamStore())
    store->GetText(CParamIndex(901, 2), band);
  const std::optional<double> base = BandBaseFrequency(band, host.GetAlignBandIndex());
  if (!base) throw who + "\nAn invalid value was found in parameter [0901.2]";
  return *base;
}

std::string ChannelFrequencyText(CAlignParamStore& store, const CParamIndex& channel,
                                 double bandBase, double offsetMhz) {
  const auto value = *static_cast<const std::uint16_t*>(store[channel]);
  char text[32];
  std::snprintf(text, sizeof text, "%8.5f", bandBase + value * kChannelStepMhz + offsetMhz);
  return text;
}
