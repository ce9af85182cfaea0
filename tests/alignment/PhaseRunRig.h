#pragma once
// The wizard phases' runs in virtual time: a view that records what a phase page would show, a
// session with its store open on a radio in engineering mode, and the faults that every run
// must survive at any request (refused, busy and cancelled, silent until the link gives up, the
// line dropped and back), after which the run has ended with the buttons back, the phase
// outstanding and the radio's tests off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment/AlignPhaseRun.h"
#include "alignment/FreqP1Run.h"
#include "alignment/TxBiasRun.h"
#include "alignment/TxPowerLevelRun.h"
#include "tests/alignment/AlignRunRig.h"

namespace align_run {

struct FakePhaseView : RecordingPage<AlignPhaseView> {
  void EnableWizardButtons(bool enable) override { wizardButtons = enable; }
  bool wizardButtons = true;
};

// The page of any wizard phase, whose own controls show nothing the test reads.
struct AnyPhaseView : FakePhaseView, TxBiasView, TxPowerLevelView, FreqP1View {
  void ShowBias(int) override {}
  void ShowTcxo(int) override {}
  void EnableAdjustment(bool) override {}
  void ShowCalibrationFrequency(const std::string&) override {}
  void ShowPowerLevel(int) override {}
  void ShowDriveLevel(int, int) override {}
  void SetDriveRange(int, int, int) override {}
  void ShowLastCombination(bool) override {}
  void EnableControls(unsigned) override {}
  void ClearCombination() override {}
};

// The bias page: the bias shown and whether its adjustment acts.
struct BiasView final : FakePhaseView, TxBiasView {
  void ShowBias(int value) override { bias = value; }
  void EnableAdjustment(bool enable) override { adjusting = enable; }
  int bias = -1;
  bool adjusting = true;
};

// The power level page: what it shows and which of its controls act.
struct PowerView final : FakePhaseView, TxPowerLevelView {
  void ShowCalibrationFrequency(const std::string& mhz) override { frequency = mhz; }
  void ShowPowerLevel(int dbm) override { power = dbm; }
  void ShowDriveLevel(int iGain, int qGain) override {
    i = iGain;
    q = qGain;
  }
  void SetDriveRange(int lowest, int highest, int position) override {
    low = lowest;
    high = highest;
    spin = position;
  }
  void ShowLastCombination(bool isLast) override { last = isLast; }
  void EnableControls(unsigned enabled) override { controls = enabled; }
  void ClearCombination() override {
    frequency.clear();
    power = i = q = -1;
  }
  bool Acts(unsigned control) const { return (controls & control) != 0; }

  std::string frequency;
  int power = -1, i = -1, q = -1, low = -1, high = -1, spin = -1;
  bool last = false;
  unsigned controls = ~0u;
};

// OK on the power level page, the first combination accepted after one step and Cancel at the
// second, as far as the radio lets the run go: 112, 36, 16, 107, 15, 108, 36, 16, then with Yes to
// the store question 17 and 112.
inline void AcceptOneLevelAndCancel(FakeRunHost& host, CTxPowerLevelRun& run,
                                    const PowerView& view) {
  run.OnOk();
  Settle(host);
  if (view.Acts(TxPowerLevelView::kEnableTx)) run.OnEnableTx();
  Settle(host);
  if (view.Acts(TxPowerLevelView::kSpin)) run.OnDriveStepped(1);
  Settle(host);
  if (view.Acts(TxPowerLevelView::kAccept)) run.OnAcceptLevel();
  Settle(host);
  if (view.Acts(TxPowerLevelView::kCancel)) run.OnCancel();
}

constexpr Fault kFaults[] = {Fault::Refused, Fault::Busy, Fault::Silent, Fault::LineDrop};

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::Refused:
      return "refused";
    case Fault::Busy:
      return "busy";
    case Fault::Silent:
      return "silent";
    case Fault::LineDrop:
      return "line dropped";
  }
  return "";
}

// A session open on a radio in engineering mode.
inline void OpenSession(FakeRunHost& host) { OpenKnownSession(host); }

// Arms `fault` at request `index`: the busy radio's question is answered Cancel.
inline void Arm(FakeRunHost& host, std::size_t index, Fault fault) {
  host.link.FailAt(index, fault);
  if (fault == Fault::Busy) host.answers = {false};
}

// What follows the fault: the silent request times out, the dropped line comes back.
inline void AfterFault(FakeRunHost& host, Fault fault) {
  Settle(host);
  if (fault == Fault::Silent && host.link.IsWaitingOnSilence()) host.link.TimeOut();
  if (fault == Fault::LineDrop) host.link.ComeBack();
  Settle(host);
}

// For every request below `requests` and every fault: a new host, set up by `arrange`, whose
// request of that index meets the fault, handed to `body` with both, which makes the run, drives
// it as far as the fault lets it and checks what the fault left.
template <typename Arrange, typename Body>
void ForEachFault(std::size_t requests, Arrange arrange, Body body) {
  for (std::size_t index = 0; index < requests; ++index)
    for (const Fault fault : kFaults) {
      SCOPED_TRACE("request " + std::to_string(index) + " " + FaultName(fault));
      FakeRunHost host;
      arrange(host);
      Arm(host, index, fault);
      body(host, index, fault);
    }
}

// The run ended by the fault as a failed run does: the page open with its buttons back, the
// phase outstanding, nothing outstanding on the link and the radio's tests off.
inline void ExpectEndedByFault(const FakeRunHost& host, const CAlignRun& run,
                               const FakePhaseView& view, int alignType, int phase) {
  EXPECT_FALSE(run.IsRunning());
  EXPECT_TRUE(view.ended.empty());
  EXPECT_TRUE(view.wizardButtons);
  EXPECT_FALSE(host.status_.IsPhaseDone(alignType, phase));
  EXPECT_FALSE(host.radio.IsTransmitterOn());
  EXPECT_FALSE(host.radio.IsRxTestOn());
  EXPECT_FALSE(host.progress);
  EXPECT_EQ(host.link.State(), radio::LINK_IDLE);
}

}  // namespace align_run
