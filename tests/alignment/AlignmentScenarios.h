#pragma once
// What the alignment tests give the simulated radio, shared by the run machines' tests and the
// pages' tests over the real link: the alignment data a radio holds, and receivers whose
// measured level follows a filter's or the AGC's setting.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/sim/AlignmentRadio.h"

namespace align_scenario {

using Bytes = std::vector<std::uint8_t>;

// One record of the radio's alignment data: number and size high byte first, then the value.
inline void AddRecord(Bytes& data, std::uint16_t number, const Bytes& value) {
  data.insert(
      data.end(),
      {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number),
       static_cast<std::uint8_t>(value.size() >> 8), static_cast<std::uint8_t>(value.size())});
  data.insert(data.end(), value.begin(), value.end());
}

// Nine calibration channels from 1000 up (900) and a TCXO setting of 0x42 (910).
inline Bytes RadioAlignmentData() {
  Bytes data;
  Bytes frequencies;
  for (std::uint16_t channel = 1000; channel < 1009; ++channel)
    frequencies.insert(frequencies.end(), {static_cast<std::uint8_t>(channel >> 8),
                                           static_cast<std::uint8_t>(channel)});
  AddRecord(data, 900, frequencies);
  AddRecord(data, 910, {0x42});
  return data;
}

using RxSettings = sim::AlignmentRadio::RxSettings;

// The tuning DAC setting at which each filter peaks, by calibration row. Each row peaks above
// the one below, where the higher rows' sweeps stop.
inline constexpr std::uint8_t kPeaks[3][4] = {
    {100, 100, 150, 200}, {130, 130, 180, 230}, {160, 160, 210, 250}};

// A level that falls off on either side of each filter's peak.
inline sim::AlignmentRadio::RxLevelModel FrontEnd(int row) {
  return [row](const RxSettings& rx) {
    int level = 250;
    for (int filter = 0; filter < 4; ++filter)
      level -= std::abs(rx.filters[filter] - kPeaks[row][filter]) / 5;
    return static_cast<std::uint8_t>(level);
  };
}

// A level that reaches `high` once the AGC value is down to `clamp`.
inline sim::AlignmentRadio::RxLevelModel Gain(std::uint8_t clamp, std::uint8_t low,
                                              std::uint8_t high) {
  return [=](const RxSettings& rx) { return rx.agc <= clamp ? high : low; };
}

}  // namespace align_scenario
