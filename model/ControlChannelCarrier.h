#pragma once
// A control-channel carrier (1220) that is switched off holds channel 0xFFFF, which has no
// frequency: it is shown and typed as the text "0xFFFF".

#include <cstdint>

inline constexpr int kControlChannelCarriers = 1220;
inline constexpr std::uint16_t kCarrierOff = 0xFFFF;
inline constexpr char kCarrierOffText[] = "0xFFFF";

// Whether `channel` of parameter `number` is a carrier switched off.
inline bool IsCarrierOff(int number, std::uint16_t channel) {
  return number == kControlChannelCarriers && channel == kCarrierOff;
}
