/*
 * Runs a Tx bias page as a small state machine: OnStart picks the first state, RunStep sends that
 * state's request and OnReply chooses what follows. An adjustable page sets its starting bias,
 * turns the adjustment on and then waits for the user, whose steps, Accept and Cancel feed further
 * states. A fixed bias goes out in one write and is accepted on its reply. The flags for busy,
 * accept wanted and stop wanted keep user actions from overlapping a request that is still
 * outstanding.
 */
#include "alignment/TxBiasRun.h"

#include <algorithm>

#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"

namespace {

constexpr std::uint8_t kWriteBias1 = 38;
constexpr std::uint8_t kWriteBias2 = 39;
constexpr std::uint8_t kBiasAdjustment = 113;
constexpr std::uint16_t kStartAdjustment = 64;
constexpr int kBias1Start = 120;
constexpr int kBias2Start = 75;
constexpr int kBiasLimit = 120;  // a step never sets more
// The bias is the Tx alignment's first phase.
constexpr int kBiasPhase = 1;

enum State {
  SetBias2 = 0,  // bias 2 to its starting value
  SetBias1 = 1,  // bias 1 to its starting value
  Adjust = 2,
  StartAdjustment = 3,
  StopAdjustment = 4,
  SetFixedBias = 5,
};

bool IsFixedBand(const std::string& band) { return band == "TT" || band == "TZ"; }

}  // namespace

// Bias 1 starts at its own maximum, 120, so its spin can only go down at first. Bias 2 starts at
// 75 with a spin maximum of 236 on a portable radio outside band XB and 255 otherwise. In the
// bands TT and TZ it is 230 on a portable radio and 236 on the others.
CTxBiasRun::CTxBiasRun(AlignRunHost& host, TxBiasView& view, Setting setting)
    : CAlignPhaseRun(host, kHostType, view, CAlignStatus::kTx, kBiasPhase),
      m_view(view),
      m_setting(setting) {
  const bool portable = host.IsPortableRadio();
  const std::string band = host.GetAlignBand();
  if (setting == Setting::Bias1) {
    m_nBias = m_nMaximum = kBias1Start;
  } else if (IsFixedBand(band)) {
    m_bFixed = true;
    m_nBias = portable ? 230 : 236;
  } else {
    m_nBias = kBias2Start;
    if (portable && band != "XB") m_nMaximum = 236;
  }
  // The view is called from within this constructor, so it must be able to show a value and
  // disable its controls by then.
  ShowBias(m_nBias);
  EnableAdjustment(false);
}

// The bias 1 page needs no portable variant, since only mobile radios have it.
std::string CTxBiasRun::Caption(const AlignRunHost& host, Setting setting) {
  if (setting == Setting::Bias1) return "Tx Alignment - Phase 2 of 5";
  return host.IsPortableRadio() ? "Tx Alignment - Phase 1 of 4" : "Tx Alignment - Phase 1 of 5";
}

std::vector<std::string> CTxBiasRun::Lines(const AlignRunHost& host, Setting setting) {
  const bool portable = host.IsPortableRadio();
  const std::string band = host.GetAlignBand();
  if (setting == Setting::Bias1) {
    const std::string target = "800mA +/- 30mA";
    return {"This dialog will set Tx Bias 1:",
            "Click the OK button, then:",
            "Monitor supply current (Ic) ",
            "Adjust the Tx Bias until the supply current rises.",
            "Stop the change when Ic - Ib = " + target + ".",
            "Re-measure supply current and if necessary re-adjust Tx Bias to achieve Ic - Ib = " +
                target + ".",
            "Click the Accept Tx Bias button."};
  }
  if (IsFixedBand(band))
    return {portable ? "For TT / TZ band portable products the Transmitter Bias is set to 230."
                     : "For TT / TZ band mobile products the Transmitter Bias is set to 236.",
            "Press OK to continue."};
  const bool xb = band == "XB";
  // Band XB swaps the two currents: a portable radio aims for 300mA there and 150mA elsewhere, a
  // mobile one for 150mA there and 300mA elsewhere. The tolerance is 15mA only for the portable
  // 150mA target.
  const std::string target = portable ? (xb ? "300mA +/- 30mA" : "150mA +/- 15mA")
                                      : (xb ? "150mA +/- 30mA" : "300mA +/- 30mA");
  return {
      "This dialog will set Tx Bias 2:",
      "Click the OK button, then:",
      "Monitor supply current (Ic) ",
      "Adjust the Tx Bias until the supply current rises.",
      "Stop the change when Ic - Ib = " + target,
      "Re-measure supply current and if necessary re-adjust Tx Bias to achieve Ic - Ib = " + target,
      "Click the Accept Tx Bias button."};
}

// The value is kept as well as shown: the Adjust step sends m_nBias and the cut-off text names it.
void CTxBiasRun::ShowBias(int value) {
  m_nBias = value;
  m_view.ShowBias(value);
}

void CTxBiasRun::EnableAdjustment(bool enable) {
  m_bAdjusting = enable;
  m_view.EnableAdjustment(enable);
}

// Flags left by an earlier run are cleared first, because OK can start the run again on the same
// page. A bias 2 run enters at SetBias2 and goes on through SetBias1; a bias 1 run enters at
// SetBias1 and leaves bias 2 alone.
void CTxBiasRun::OnStart() {
  m_bBusy = m_bAcceptWanted = m_bStopWanted = false;
  if (m_bFixed)
    SetState(SetFixedBias);
  else
    SetState(m_setting == Setting::Bias2 ? SetBias2 : SetBias1);
}

// A step while a write is outstanding is dropped: the spin shows the value the radio has.
void CTxBiasRun::OnBiasStepped(int position) {
  // Showing m_nBias again puts the spin back to the last value sent, undoing the dropped step.
  if (m_bBusy || !m_bAdjusting) return ShowBias(m_nBias);
  // The clamp also keeps the value within the single byte of the request: a position of 130 is
  // shown and sent as 120.
  ShowBias(std::clamp(position, 0, kBiasLimit));
  m_bBusy = true;
  Next(Adjust);
}

void CTxBiasRun::OnAccept() {
  if (!m_bAdjusting) return;
  // Disabling the adjustment first makes a second Accept, or a Cancel after it, return at the
  // check above, so at most one of the two wanted flags is ever set.
  EnableAdjustment(false);
  if (m_bBusy)
    m_bAcceptWanted = true;
  else
    Accept();
}

void CTxBiasRun::Accept() {
  // Must come before the run finishes: any end of the run without it would also end the radio's
  // bias adjustment, which an accepted bias leaves on.
  Host().RadioTests().KeepBiasAdjustment();
  MarkPhase(true);
  FinishRun(alignEndOk);
}

void CTxBiasRun::OnCancel() {
  if (!m_bAdjusting) return;
  EnableAdjustment(false);
  if (m_bBusy)
    m_bStopWanted = true;
  else
    Next(StopAdjustment);
}

void CTxBiasRun::RunStep() {
  const std::uint8_t biasWrite = m_setting == Setting::Bias2 ? kWriteBias2 : kWriteBias1;
  switch (State()) {
    case SetBias2:
      // The phase is marked outstanding before the first write, so a run that is cancelled or
      // fails from here on does not leave an earlier "done" standing.
      MarkPhase(false);
      return RequestByte(kWriteBias2, kBias2Start);
    case SetBias1:
      MarkPhase(false);
      return RequestByte(kWriteBias1, kBias1Start);
    case Adjust:
      return RequestByte(biasWrite, static_cast<std::uint8_t>(m_nBias));
    case StartAdjustment:
      return RequestWord(kBiasAdjustment, kStartAdjustment);
    case StopAdjustment:
      return RequestWord(kBiasAdjustment, 0);
    case SetFixedBias:
      MarkPhase(false);
      return RequestByte(kWriteBias2, static_cast<std::uint8_t>(m_nBias));
    default:
      return;
  }
}

// The content of a reply is not looked at; its arrival alone confirms the request and moves the
// run on.
void CTxBiasRun::OnReply(int, const std::uint8_t*) {
  switch (State()) {
    case SetBias2:
      return Next(SetBias1);
    case SetBias1:
      return Next(StartAdjustment);
    case StartAdjustment:
      return EnableAdjustment(true);  // the user adjusts
    case Adjust:
      // Cleared before a waiting Accept or Cancel is carried out, as the write it waited for is
      // now answered. With neither waiting, the run stays in Adjust until the user's next action.
      m_bBusy = false;
      if (m_bAcceptWanted) return Accept();
      if (m_bStopWanted) return Next(StopAdjustment);
      return;
    case StopAdjustment:
      // A cancelled run ends without MarkPhase(true), so the phase stays outstanding and the
      // wizard buttons come back for another try.
      EndRun();
      ShowBias(kBias1Start);
      return PhaseView().EnableWizardButtons(true);
    case SetFixedBias:
      return Accept();
    default:
      return;
  }
}

int CTxBiasRun::OnUnspecifiedFailure(int, int, const std::uint8_t*, int) {
  // With no run active the failure is left alone and 0 is returned; otherwise the run fails and 1
  // is returned.
  if (!IsRunning()) return 0;
  Fail(kUnrecognisedFailureText);
  return 1;
}

// A link lost during a write leaves it open whether the radio took the value, so the text speaks
// of the bias shown, for example 75, as one the radio may not hold. The sentence on ending the
// adjustment is added only while the adjustment counts as on.
session::StepCutOff CTxBiasRun::CutOff() const {
  std::string outcome = "The radio may not hold the Tx bias shown (" + std::to_string(m_nBias) +
                        "), and the Tx bias is not accepted.";
  if (Host().RadioTests().IsBiasAdjustmentOn())
    outcome +=
        " The bias adjustment is ended as soon as the radio is back and read to be this session's "
        "radio.";
  return {"the Tx bias was being set", outcome + "\nPress OK to set the bias again."};
}

void CTxBiasRun::OnPhaseAborted() {
  // Dropping the wanted flags keeps an Accept or Cancel from this run from taking effect in the
  // next one.
  m_bBusy = m_bAcceptWanted = m_bStopWanted = false;
  EnableAdjustment(false);
}
