/*
 * Turns single-byte readings into alignment values. Both searches are fed one reading at a time
 * and move their own setting down between calls, so a caller must take each reading at the current
 * setting and stop once the search reports its end. The remaining functions keep no state.
 */
#include "alignment/RxCalibration.h"

#include <cmath>

void CPeakSearch::AddReading(std::uint8_t reading) {
  if (m_done) return;
  // The start setting is always compared: a lower limit at the top (the row below found 255)
  // leaves it the only setting the sweep can keep.
  const bool compared = m_setting > m_lowerLimit || m_setting == kStart;
  if (compared && reading > m_bestReading) {
    m_bestReading = reading;
    m_bestSetting = m_setting;
  }
  // With a lower limit of 0 the sweep compares 255, 250 and so on down to 5; the reading at 0 only
  // ends it.
  if (m_setting <= m_lowerLimit) {
    m_done = true;
    return;
  }
  m_setting = static_cast<std::uint8_t>(m_setting - kStep);
}

namespace rx_calibration {

std::uint8_t ChooseClamp(std::uint8_t value, std::uint8_t reading, std::uint8_t previousValue,
                         std::uint8_t previousReading) {
  const auto above = static_cast<std::uint8_t>(reading - kTargetLevel);
  const auto below = static_cast<std::uint8_t>(kTargetLevel - previousReading);
  return above < below ? value : previousValue;
}

CClampSearch::Outcome CClampSearch::AddReading(std::uint8_t reading) {
  if (reading >= kTargetLevel) {
    // When the very first reading reaches the target, the previous value is still the start value,
    // so either choice returns the start value.
    m_result = ChooseClamp(m_value, reading, m_previous, m_previousReading);
    return Outcome::Found;
  }
  if (m_value <= m_lowest) return Outcome::NotFound;
  m_previous = m_value--;
  m_previousReading = reading;
  return Outcome::Lower;
}

std::uint8_t SlopeRel(std::uint8_t startThreshold, std::uint8_t clampL, std::uint8_t clampH,
                      std::uint8_t attenuatorReading) {
  const int span = clampL - clampH;
  const int rssiSpan = 2 * (attenuatorReading - startThreshold) - 24;
  if (rssiSpan == 0) return 0;
  const double slope = static_cast<double>(span) / rssiSpan * 64;
  // A negative slope is kept as its two's complement byte, from the unrounded value.
  auto n = static_cast<int>(std::trunc(slope));
  // A slope of -8.42 becomes 247.58 and is kept as 247, where truncating first would give 248.
  // Between -1 and 0 the first truncation already gives 0, which stays.
  if (n < 0) n = static_cast<int>(std::trunc(slope + 256));
  return static_cast<std::uint8_t>(n);
}

std::uint8_t RssiSlope(std::uint8_t startThreshold, std::uint8_t attenuatorReading) {
  const double slope = (attenuatorReading - startThreshold - 12) * 0.05 * 64;
  return static_cast<std::uint8_t>(static_cast<int>(std::trunc(slope)));
}

std::uint8_t SwitchingPoint(std::uint8_t startThreshold, std::uint8_t attenuatorStep) {
  return static_cast<std::uint8_t>(startThreshold + attenuatorStep);
}

}  // namespace rx_calibration
