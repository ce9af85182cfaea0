/*
 * Carries a wizard phase from its OK button to its end. OnOk starts the run and posts the first
 * step; from there OnStep hands control to the derived class's RunStep, which can end the run
 * through Complete when the phase succeeded or through Fail when it did not.
 */
#include "alignment/AlignPhaseRun.h"

#include "alignment/AlignPrepText.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"

namespace {

constexpr std::uint8_t kSelectBand = 40;

}  // namespace

CAlignPhaseRun::CAlignPhaseRun(AlignRunHost& host, int hostType, AlignPhaseView& view,
                               int alignType, int phase)
    : CAlignRun(host, hostType, &view), m_view(view), m_nAlignType(alignType), m_nPhase(phase) {}

void CAlignPhaseRun::OnOk() {
  // The running test comes first, so a second OK during a run neither repeats the ordering check
  // nor restarts the machine.
  if (IsRunning() || !Host().Status().CheckBeforePhase(m_nAlignType, m_nPhase)) return;
  OnStart();
  m_view.EnableWizardButtons(false);
  BeginRun();
  PostStep();
}

void CAlignPhaseRun::OnStep() {
  if (!IsLinkReady()) {
    Host().ShowMessage(AlignRunHost::MessageKind::Critical, prep_text::kCannotCommunicate);
    return AbortComms();
  }
  RunStep();
}

void CAlignPhaseRun::OnRunAborted() {
  OnPhaseAborted();
  m_view.EnableWizardButtons(true);
}

session::StepCutOff CAlignPhaseRun::CutOff() const {
  return {std::string("this ") + CAlignStatus::Name(m_nAlignType) + " alignment phase was running",
          "The phase is not done, and the radio may hold only part of what it set: run the phase "
          "again."};
}

void CAlignPhaseRun::MarkPhase(bool done) {
  Host().Status().SetPhaseDone(m_nAlignType, m_nPhase, done);
}

void CAlignPhaseRun::RequestSelectBand() {
  RequestByte(kSelectBand, static_cast<std::uint8_t>(Host().GetAlignBandIndex()));
}

void CAlignPhaseRun::Warn(const std::string& text) {
  Host().ShowMessage(AlignRunHost::MessageKind::Warning, text);
}

void CAlignPhaseRun::Fail(const std::string& text) {
  Warn(text);
  AbortComms();
}

void CAlignPhaseRun::Complete() {
  // The phase is recorded as done before FinishRun, so that whatever reacts to the run's end finds
  // the status up to date.
  MarkPhase(true);
  FinishRun(alignEndOk);
}
