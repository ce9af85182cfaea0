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
#include "tests/alignment/AlignRunRig.h"

namespace align_run {

struct FakePhaseView : virtual AlignPhaseView {
  void SetStatusText(const std::string& text) override { status = text; }
  void EndPage(int code) override { ended.push_back(code); }
  void EnableWizardButtons(bool enable) override { wizardButtons = enable; }
  std::string status;
  std::vector<int> ended;
  bool wizardButtons = true;
};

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

// "code:length" of each request, from the `from`-th on.
inline std::vector<std::string> Shapes(const FakeRunHost& host, std::size_t from = 0) {
  std::vector<std::string> shapes;
  for (std::size_t i = from; i < host.link.requests.size(); ++i)
    shapes.push_back(std::to_string(host.link.requests[i].code) + ":" +
                     std::to_string(host.link.requests[i].data.size()));
  return shapes;
}

// A session open on a radio in engineering mode.
inline void OpenSession(FakeRunHost& host) {
  host.radio.SetEngineeringMode(true);
  host.OpenAlignParamStore();
}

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
