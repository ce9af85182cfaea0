/*
 * Turns a stored transmitter channel number into frequency text for the wizard pages.
 * AlignBandBase supplies the base that TxFrequencyText then adds the channel steps and offset to.
 */
#include "alignment/qt/TxFrequencyText.h"

#include <cstdint>
#include <cstdio>

#include "alignment/AlignParamStore.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/core/RadioIdentity.h"

namespace {

constexpr double kChannelStepMhz = 0.00625;

}  // namespace

double AlignBandBase(CAlignmentTool& tool, CAlignParamStore& store, const std::string& who) {
  std::string band;
  store.GetText(CParamIndex(901, 2), band);
  const std::optional<double> base =
      BandBaseFrequency(band, tool.Frame().AlignmentValues().GetAlignBandIndex());
  // This throws a std::string, so a handler for std::exception does not catch it.
  if (!base) throw who + "\nAn invalid value was found in parameter [0901.2]";
  return *base;
}

std::string TxFrequencyText(CAlignParamStore& store, double bandBase, int element,
                            double offsetMhz) {
  const auto channel = *static_cast<std::uint16_t*>(store[CParamIndex(900, element)]);
  char text[32];
  // Base 400, channel 1000 and offset 0 give 400 + 6.25, shown as "406.25000".
  std::snprintf(text, sizeof text, "%8.5f", bandBase + channel * kChannelStepMhz + offsetMhz);
  return text;
}
