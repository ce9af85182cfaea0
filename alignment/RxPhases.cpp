/*
 * Builds the table that drives the receiver alignment and derives the page texts from it. Each row
 * pairs what a page shows with an ordered list of steps, and CRxPhaseRun walks that list by index,
 * so the order of the steps here is the order in which requests reach the radio. The front-end and
 * gain rows share step builders, while the others spell out their own. The table is made once, on
 * the first lookup, and is read-only afterwards; titles and page lines are put together anew on
 * each call.
 */
#include "alignment/RxPhases.h"

#include <stdexcept>

#include "radio/link/CommsRequest.h"

namespace {

// The ninth row, the loudspeaker rating, is the difference between the two counts. They serve the
// title only; the table holds all nine rows whatever the radio.
constexpr int kPortablePhases = 8;
constexpr int kMobilePhases = 9;

constexpr char kSetFrequencyTo[] = "Set the Signal Generator frequency to:";
constexpr char kSetLevelTo[] = "Set the Signal Generator output level to:";

// The attenuator, the AGC and the filter defaults are set before the test frequency is selected
// and the receiver test starts, so that the sweeps begin from known settings. The sweeps need the
// test running, which is why TestOn precedes TuneFilters. Parameter 930 is written with request 6
// only after the test is off, once every filter has its result.
std::vector<RxStep> FrontEndSteps() {
  return {{RxOp::AttenuatorOut},   {RxOp::AgcStart},     {RxOp::FilterDefaults},
          {RxOp::SelectFrequency}, {RxOp::TestOn},       {RxOp::TuneFilters},
          {RxOp::TestOff},         {RxOp::Write, 930, 6}};
}

// `clamp` goes to both FindClamp and Write, so the parameter the search fills is the one sent to
// the radio: 935 with request 23 for phase 4, 936 with request 24 for phase 5. The write must
// follow the search, and here it is made while the receiver test is still on.
std::vector<RxStep> GainSteps(int clamp, std::uint8_t writeRequest) {
  return {{RxOp::AttenuatorOut}, {RxOp::AgcStart},         {RxOp::SelectFrequency},
          {RxOp::TestOn},        {RxOp::FindClamp, clamp}, {RxOp::Write, clamp, writeRequest},
          {RxOp::TestOff}};
}

// Everything numeric follows from the zero-based calibration row: row 0 gives phase 1, host type 7
// and test frequency 1, and row 2 gives phase 3, host type 9 and test frequency 3. Changing the
// row numbering therefore moves all of them together.
RxPhase FrontEnd(int row, const char* pageName, const char* heading, const char* description) {
  return {.phase = row + 1,
          .hostType = 7 + row,
          .pageName = pageName,
          .heading = heading,
          .description = description,
          .generatorLevel = "Set the Signal Generator output level to -75 dBm.",
          .frequencyLabel = kSetFrequencyTo,
          .testFrequency = row + 1,
          .steps = FrontEndSteps(),
          .tuningRow = row};
}

// Fields a row leaves out keep the defaults of RxPhase: phase 9 names no test frequency and no
// generator level, and only the first three rows have a tuning row other than -1.
std::vector<RxPhase> MakePhases() {
  // Some rows build on others. Phase 6 measures with ClampL (935), the parameter phase 4 finds,
  // and each of its ReadRssi steps must directly follow the attenuator setting it measures.
  return {
      FrontEnd(0, "CRxP2Dialog", "Front End Tuning - Low Frequency",
               "For the lowest calibration frequency in the calibration frequency table, this "
               "dialog will adjust the tuning voltage for each receiver filter until a maximum "
               "average Peak I level  reading is obtained."),
      FrontEnd(1, "CRxP3Dialog", "Front End Tuning - Mid Frequency",
               "For the centre calibration frequency in the calibration frequency table, this "
               "dialog will adjust the tuning voltage for each receiver filter until a maximum "
               "average Peak I level reading is obtained."),
      FrontEnd(2, "CRxP4Dialog", "Front End Tuning - High Frequency",
               "For the highest calibration frequency in the calibration frequency table, this "
               "dialog will adjust the tuning voltage for each receiver filter until a maximum "
               "average Peak I level reading is obtained."),
      {.phase = 4,
       .hostType = 10,
       .pageName = "CRxP6Dialog",
       .heading = "Gain Distribution - 1st Part",
       .description = "For the centre calibration frequency, this dialog will set the Rx AGC "
                      "Clamp L Calibration.",
       .generatorLevel = "Set the Signal Generator output level to -85 dBm.",
       .frequencyLabel = kSetFrequencyTo,
       .testFrequency = 2,
       .steps = GainSteps(935, 23),
       .clamp = {100, 50,
                 "A valid Rx AGC ClampL calibration was not found when adjusting Rx Tuning "
                 "Voltage. This process will terminate."}},
      {.phase = 5,
       .hostType = 11,
       .pageName = "CRxP7Dialog",
       .heading = "Gain Distribution - 2nd Part",
       .description = "For the centre calibration frequency, this dialog will set the Rx AGC "
                      "Clamp H Calibration.",
       .generatorLevel = "Set the Signal Generator output level to -45 dBm.",
       .frequencyLabel = kSetLevelTo,
       .testFrequency = 2,
       .steps = GainSteps(936, 24),
       .clamp = {255, 0,
                 "A valid Rx AGC ClampH calibration was not found when adjusting Rx Tuning "
                 "Voltage. This process will terminate."}},
      {.phase = 6,
       .hostType = 12,
       .pageName = "CRxP8Dialog",
       .heading = "RX Attenuator Calibration",
       .description = "This dialog will measure the value of the receiver switched attenuator.",
       .generatorLevel = "Set the Signal Generator output level to -65 dBm.",
       .frequencyLabel = kSetLevelTo,
       .testFrequency = 2,
       .steps = {{RxOp::TestOn},
                 {RxOp::AttenuatorOut},
                 {RxOp::AgcClampL},
                 {RxOp::ReadRssi, kAttenuatorOut},
                 {RxOp::AttenuatorIn},
                 {RxOp::ReadRssi, kAttenuatorIn},
                 {RxOp::Write, 932, 18},
                 {RxOp::TestOff}}},
      {.phase = 7,
       .hostType = 13,
       .pageName = "CRxP9Dialog",
       .heading = "RSSI Calibration",
       .description = "This dialog will determine the Rx AGC Start Threshold Calibration.",
       .generatorLevel = "Set the Signal Generator output level to -85 dBm.",
       .frequencyLabel = kSetLevelTo,
       .testFrequency = 2,
       .steps = {{RxOp::TestOn},
                 {RxOp::AttenuatorOut},
                 {RxOp::ReadRssi, kStartThresholdLevel},
                 {RxOp::Write, 933, 21},
                 {RxOp::TestOff}}},
      // Computes from the earlier phases' results; it measures nothing.
      {.phase = 8,
       .hostType = 14,
       .pageName = "CRxP10Dialog",
       .heading = "AGC Calculation",
       .description = "This dialog will calculate the Rx AGC SlopeRel Calibration, Rx RSSI Slope "
                      "Calibration and Rx AGC First Attenuator Switching Point Calibration",
       .testFrequency = 2,
       .steps = {{RxOp::TestOn},
                 {RxOp::Write, 937, 25},
                 {RxOp::Write, 940, 26},
                 {RxOp::Write, 934, 22},
                 {RxOp::TestOff}},
       .needsAttenuatorReading = true},
      {.phase = 9,
       .hostType = 15,
       .pageName = "CRxP11Dialog",
       .heading = "Mobile Loudspeaker Power Rating",
       .description = "This dialog will write the Mobile Loudspeaker Power Rating.",
       .steps = {{RxOp::Write, 990, radio::MSG_WRITE_PARAMETER}}},
  };
}

}  // namespace

const RxPhase& RxPhaseOf(int phase) {
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid; CRxPhaseRun holds on to it for its whole run.
  static const std::vector<RxPhase> phases = MakePhases();
  for (const RxPhase& row : phases)
    if (row.phase == phase) return row;
  // Reached for a number without a row, such as 0 or 10. The search compares the `phase` field and
  // does not depend on the position of a row.
  throw std::out_of_range("Rx alignment has no phase " + std::to_string(phase));
}

// The total depends on the phase as well as the radio: phase 3 reads "3 of 8" on a portable radio
// and "3 of 9" on others, while phase 9 reads "9 of 9" even if `portable` is set.
std::string RxPhaseTitle(int phase, bool portable) {
  return "Rx Alignment - Phase " + std::to_string(phase) + " of " +
         std::to_string(portable && phase <= kPortablePhases ? kPortablePhases : kMobilePhases);
}

std::vector<std::string> RxPhaseLines(const RxPhase& phase) {
  std::vector<std::string> lines = {phase.description, "To continue:"};
  // Phases 8 and 9 have no generator level and get four lines; the others get five. The test
  // matters because a std::string must not be made from a null pointer.
  if (phase.generatorLevel) lines.push_back(phase.generatorLevel);
  lines.push_back("Click the OK button.");
  lines.push_back("Click the Close button to Close the wizard.");
  return lines;
}
