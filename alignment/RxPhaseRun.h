#pragma once
// The run of a receiver alignment phase, driven by its row of the phase table (RxPhases): each
// step sends its request and takes its reply, the sweeps of the front-end tuning and the AGC
// clamp search step through their settings, and the calibrations are stored and written as the
// phase finds them. The first step marks the phase outstanding; after the last the phase is
// done and the page ends with OK.
//
// A failure (no data, no lock, bad data, no peak or clamp found, a refused request) shows why
// and ends the run with the receiver test off; the page stays open for another OK, Back or
// Close.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "alignment/AlignPhaseRun.h"
#include "alignment/RxCalibration.h"
#include "alignment/RxPhases.h"

class CAlignParamStore;
class CParamIndex;

class CRxPhaseRun final : public CAlignPhaseRun {
 public:
  // The run of phase `phase` (1 to 9).
  CRxPhaseRun(AlignRunHost& host, AlignPhaseView& view, int phase);

  const RxPhase& Phase() const { return m_phase; }
  // The frequency the signal generator is set to, in MHz. Throws a text when the band of 901.2
  // has no base frequency.
  std::string TestFrequencyText();

  // A refused receiver test names what the synthesiser did; a refused write of a parameter by
  // its number names what the radio failed to do.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  enum class Sweep { SendSetting, ReadLevel, SendBest };

  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnPhaseAborted() override;

  const RxStep& Step() const { return m_phase.steps[m_nStep]; }
  // On to the next step, or the phase's end after the last.
  void Advance();
  // What a step sets up before its first request.
  void Enter();
  // Shows the failure with the progress dialog closed, and ends the run.
  void Stop(const std::string& text);
  bool CheckLock(int count, const std::uint8_t* data);
  std::optional<std::uint8_t> RssiOf(int count, const std::uint8_t* data);
  // Stores the value a Write step sends, where the run computes it.
  void StoreResult(int parameter);

  // The front-end sweeps: each group of filters swept together.
  void RunTuning();
  void OnTuningReply(int count, const std::uint8_t* data);
  void StartGroup(std::size_t group);
  // The next filter of the group; false after its last (back to its first).
  bool NextMember();
  int Filter() const;
  std::string GroupName() const;

  // The AGC clamp search.
  void RunClampSearch();
  void OnClampReply(int count, const std::uint8_t* data);

  CAlignParamStore& Store() const;
  std::uint8_t StoredByte(const CParamIndex& index) const;
  // Keeps a value the phase found: it is the radio's now, no longer a default.
  void StoreByte(const CParamIndex& index, std::uint8_t value);

  const RxPhase& m_phase;
  std::size_t m_nStep = 0;
  bool m_bAwaitingLock = false;  // the receiver test's reply is outstanding
  std::array<std::uint8_t, RxReading::kReadings> m_readings{};

  int m_nFilter = 0;  // the filter whose default goes out next
  std::array<std::uint8_t, 4> m_defaults{};
  std::array<std::uint8_t, 4> m_results{};  // the row's tuning, as swept so far
  std::size_t m_nGroup = 0;
  std::size_t m_nMember = 0;  // the filter of the group that a setting goes to
  Sweep m_sweep = Sweep::SendSetting;
  std::optional<CPeakSearch> m_search;

  bool m_bClampRead = false;  // the clamp search's AGC value is set: its level is read next
  std::optional<rx_calibration::CClampSearch> m_clamp;
};
