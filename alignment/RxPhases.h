#pragma once
// The receiver alignment's nine phases as one table: what each page shows and the steps its run
// takes, each step one request or a sweep of them. Phases 1 to 3 tune the front-end filters of
// one calibration row, 4 and 5 find the AGC clamps, 6 and 7 read the RSSI, 8 computes the AGC
// calibrations and 9 (mobile radios) writes the loudspeaker rating.

#include <cstdint>
#include <string>
#include <vector>

enum class RxOp {
  AttenuatorOut,    // 19 with 0: the switched attenuator out
  AttenuatorIn,     // 19 with 1
  AgcStart,         // 20 with 77, the AGC the front-end and gain phases measure with
  AgcClampL,        // 20 with ClampL (935)
  FilterDefaults,   // 5 to each filter with its rule default of the phase's row
  SelectFrequency,  // 37 with the phase's Rx test frequency
  TestOn,           // 109, the receiver test; its reply says whether the synthesiser locked
  TuneFilters,      // the front-end sweeps of the phase's row
  FindClamp,        // the AGC clamp search; the clamp found is kept in `parameter`
  ReadRssi,         // 102 with 5, the RSSI level, kept as the reading `parameter` (RxReading)
  Write,            // `parameter` stored (computed where it is a calibration) and written
  TestOff,          // 110
};

// The RSSI readings a phase keeps.
enum RxReading { kAttenuatorOut, kAttenuatorIn, kStartThresholdLevel, kReadings };

struct RxStep {
  RxOp op;
  int parameter = 0;
  std::uint8_t request = 0;  // Write: the request that writes the parameter
};

// The AGC clamp search of a gain distribution phase.
struct RxClampSearch {
  std::uint8_t startValue = 0;
  std::uint8_t lowestValue = 0;
  const char* notFound = nullptr;  // the failure when no value reaches the level
};

struct RxPhase {
  int phase;  // 1 to 9, as the completion state numbers them
  int hostType;
  const char* pageName;  // the class of the page, in the texts it throws while it starts
  const char* heading;
  const char* description;
  const char* generatorLevel = nullptr;  // nullptr: no generator instruction
  const char* frequencyLabel = nullptr;  // nullptr: no test frequency shown
  int testFrequency = 0;                 // t of 905.t: tuned to and named by the lock test; 0 none
  std::vector<RxStep> steps;
  int tuningRow = -1;  // front-end tuning: the calibration row (0 lowest to 2 highest)
  RxClampSearch clamp{};
  // The AGC calculation takes the attenuator calibration's reading of this session.
  bool needsAttenuatorReading = false;
};

// The phase `phase` (1 to 9).
const RxPhase& RxPhaseOf(int phase);
// "Rx Alignment - Phase n of 8" on a portable radio, "of 9" on the others.
std::string RxPhaseTitle(int phase, bool portable);
// The lines of the phase's page under its heading.
std::vector<std::string> RxPhaseLines(const RxPhase& phase);
