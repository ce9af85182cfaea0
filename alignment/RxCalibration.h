#pragma once
// The arithmetic of the receiver alignment, apart from the pages that talk to the radio: the
// front-end peak search, the choice of an AGC clamp value, and the three AGC calibrations
// computed from the earlier phases' results. All values are the radio's unsigned bytes.

#include <cstdint>

// One sweep of a tuning DAC from 255 downwards in steps of 5, keeping the setting that gave the
// largest reading. Settings above the lower limit are compared, and the start setting always;
// the reading taken at or below the limit ends the sweep. Among equal largest readings the
// first (highest setting) wins.
class CPeakSearch {
 public:
  CPeakSearch() = default;
  explicit CPeakSearch(std::uint8_t lowerLimit) : m_lowerLimit(lowerLimit) {}

  // The reading taken at GetSetting().
  void AddReading(std::uint8_t reading);
  std::uint8_t GetSetting() const { return m_setting; }
  std::uint8_t GetBestSetting() const { return m_bestSetting; }
  // The largest reading compared; 0 when none was above 0.
  std::uint8_t GetBestReading() const { return m_bestReading; }
  bool IsDone() const { return m_done; }

 private:
  static constexpr std::uint8_t kStart = 255;
  static constexpr std::uint8_t kStep = 5;

  std::uint8_t m_lowerLimit = 0;
  std::uint8_t m_setting = kStart;
  std::uint8_t m_bestReading = 0;
  std::uint8_t m_bestSetting = 0;
  bool m_done = false;
};

namespace rx_calibration {

// The level the AGC clamp search aims at.
constexpr std::uint8_t kTargetLevel = 16;

// The AGC clamp search: the AGC value lowered one step at a time from its start value while the
// level is read, until the level reaches 16; of the last two values the one whose level lies
// closer to 16 is the clamp.
class CClampSearch {
 public:
  enum class Outcome { Lower, Found, NotFound };

  CClampSearch(std::uint8_t startValue, std::uint8_t lowestValue)
      : m_start(startValue), m_lowest(lowestValue), m_value(startValue), m_previous(startValue) {}

  // The AGC value to read the level at.
  std::uint8_t Value() const { return m_value; }
  // How far the search has come down towards its lowest value, 0 to 100.
  int Percent() const { return (m_start - m_value) * 100 / (m_start - m_lowest); }
  // The level read at Value(): Lower goes on with the next value down; NotFound when the
  // lowest value read below 16.
  Outcome AddReading(std::uint8_t reading);
  // The clamp, once Found.
  std::uint8_t Result() const { return m_result; }

 private:
  std::uint8_t m_start;
  std::uint8_t m_lowest;
  std::uint8_t m_value;
  std::uint8_t m_previous;
  std::uint8_t m_previousReading = 0;
  std::uint8_t m_result = 0;
};

// Of the value that first read `reading` (16 or more) and the one before it, which read
// `previousReading`, the one whose reading lies closer to 16; a tie keeps the previous one.
std::uint8_t ChooseClamp(std::uint8_t value, std::uint8_t reading, std::uint8_t previousValue,
                         std::uint8_t previousReading);

// SlopeRel (937) from Start Threshold A (933), ClampL B (935), ClampH C (936) and the
// attenuator-out RSSI R.
std::uint8_t SlopeRel(std::uint8_t startThreshold, std::uint8_t clampL, std::uint8_t clampH,
                      std::uint8_t attenuatorReading);
// RSSI Slope (940) from the Start Threshold and the attenuator-out RSSI.
std::uint8_t RssiSlope(std::uint8_t startThreshold, std::uint8_t attenuatorReading);
// First Attenuator Switching Point (934): the Start Threshold plus the attenuator's step (932).
std::uint8_t SwitchingPoint(std::uint8_t startThreshold, std::uint8_t attenuatorStep);

}  // namespace rx_calibration
