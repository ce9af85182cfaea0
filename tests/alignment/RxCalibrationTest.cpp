// The receiver alignment's arithmetic: the tuning sweep, the AGC clamp choice and the three AGC
// calibrations, with the wrap-arounds the radio relies on.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "alignment/RxCalibration.h"

namespace {

// Sweeps with readings given by the setting; returns the settings that were compared.
int Sweep(CPeakSearch& search, const std::function<std::uint8_t(int)>& reading) {
  int readings = 0;
  while (!search.IsDone()) {
    search.AddReading(reading(search.GetSetting()));
    ++readings;
  }
  return readings;
}

TEST(PeakSearch, ComparesEveryFifthSettingDownToTheLowerLimitAndKeepsTheFirstPeak) {
  CPeakSearch full;
  EXPECT_EQ(Sweep(full, [](int setting) { return setting == 120 || setting == 60 ? 90 : 10; }),
            52);  // 255 ... 5 compared, the reading at 0 ends the sweep
  EXPECT_EQ(full.GetBestSetting(), 120);
  EXPECT_EQ(full.GetBestReading(), 90);

  CPeakSearch limited(100);
  EXPECT_EQ(Sweep(limited, [](int setting) { return setting; }), 32);  // 255 ... 105, then 100
  EXPECT_EQ(limited.GetBestSetting(), 255);

  // Nothing above 0: no peak.
  CPeakSearch zeros;
  Sweep(zeros, [](int) { return 0; });
  EXPECT_EQ(zeros.GetBestReading(), 0);

  // A limit at the top leaves the start setting alone: its one reading decides, and a good one
  // keeps the row below's 255.
  CPeakSearch top(255);
  EXPECT_EQ(Sweep(top, [](int) { return 200; }), 1);
  EXPECT_EQ(top.GetBestSetting(), 255);
  EXPECT_EQ(top.GetBestReading(), 200);
  CPeakSearch topZero(255);
  Sweep(topZero, [](int) { return 0; });
  EXPECT_EQ(topZero.GetBestReading(), 0);
  // Just below the top the start setting is compared as any other, and the next one ends it.
  CPeakSearch nearTop(252);
  EXPECT_EQ(Sweep(nearTop, [](int setting) { return setting == 250 ? 90 : 10; }), 2);
  EXPECT_EQ(nearTop.GetBestSetting(), 255);
}

TEST(RxCalibration, TheClampNearerSixteenWinsAndATieKeepsThePreviousValue) {
  using rx_calibration::ChooseClamp;
  EXPECT_EQ(ChooseClamp(80, 17, 81, 15), 81);  // 1 above, 1 below
  EXPECT_EQ(ChooseClamp(80, 17, 81, 14), 80);  // 1 above, 2 below
  EXPECT_EQ(ChooseClamp(80, 40, 81, 0), 81);   // 24 above, 16 below
  EXPECT_EQ(ChooseClamp(100, 30, 100, 0), 100);
}

// The clamp search lowers the value one step per level below 16; its progress counts the
// values tried towards the lowest.
TEST(RxCalibration, TheClampSearchLowersTheValueUntilTheLevelReachesSixteen) {
  using rx_calibration::CClampSearch;
  struct Case {
    std::vector<std::uint8_t> readings;
    CClampSearch::Outcome last;
    std::uint8_t clamp;
  };
  const Case cases[] = {
      {{16}, CClampSearch::Outcome::Found, 100},           // the start value at once
      {{15, 17}, CClampSearch::Outcome::Found, 100},       // a tie keeps the higher value
      {{14, 17}, CClampSearch::Outcome::Found, 99},        // 1 above is nearer than 2 below
      {{0, 40}, CClampSearch::Outcome::Found, 100},        // 16 below is nearer than 24 above
      {{15, 15, 15}, CClampSearch::Outcome::NotFound, 0},  // the lowest value, 98, read 15
  };
  for (const Case& c : cases) {
    CClampSearch search(100, 98);
    CClampSearch::Outcome outcome = CClampSearch::Outcome::Lower;
    for (const std::uint8_t reading : c.readings) {
      ASSERT_EQ(outcome, CClampSearch::Outcome::Lower);
      outcome = search.AddReading(reading);
    }
    EXPECT_EQ(outcome, c.last);
    if (outcome == CClampSearch::Outcome::Found) {
      EXPECT_EQ(search.Result(), c.clamp);
    }
  }
  CClampSearch clampL(100, 50);
  EXPECT_EQ(clampL.Percent(), 0);
  while (clampL.Value() > 75) clampL.AddReading(0);
  EXPECT_EQ(clampL.Percent(), 50);
}

TEST(RxCalibration, AgcCalibrationsWrapAsBytes) {
  using namespace rx_calibration;
  struct Case {
    std::uint8_t a, b, c, r, slopeRel, rssiSlope;
  };
  const Case cases[] = {
      {100, 200, 100, 150, 84, 121},   // x = 84.21; 38 x 3.2 = 121.6
      {100, 100, 200, 150, 171, 121},  // x = -84.21 taken from (x + 256)
      {100, 99, 100, 150, 0, 121},     // x = -0.84 truncates to 0
      {100, 200, 100, 112, 0, 0},      // 2 (R - A) - 24 = 0
      {100, 200, 100, 100, 246, 218},  // x = -266.67 taken from (x + 256); -38 as a byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlopeRel(c.a, c.b, c.c, c.r), c.slopeRel) << int(c.r) << " " << int(c.b);
    EXPECT_EQ(RssiSlope(c.a, c.r), c.rssiSlope) << int(c.r);
  }
  EXPECT_EQ(SwitchingPoint(200, 100), 44);
}

}  // namespace
