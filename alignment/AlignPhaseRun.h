#pragma once
// The run of a wizard phase page (the Tx, frequency and Rx phases). OK makes the phase's
// ordering check and starts the run with the wizard buttons disabled; every step first checks
// that the link is up and idle, else it says so and the run ends; a run that fails enables the
// wizard buttons again, so that the user can repeat OK, go back, skip or close, and the base
// switches off whatever test the run left on. A run cut off by the link says that its phase is
// not done.

#include <string>

#include "alignment/AlignRun.h"

// The page of a wizard phase.
class AlignPhaseView : public virtual AlignRunView {
 public:
  // OK, << Prev, Next >> and Close act (true), or not while a run is on.
  virtual void EnableWizardButtons(bool enable) = 0;
};

class CAlignPhaseRun : public CAlignRun {
 public:
  // The phase `phase` of alignment `alignType` (CAlignStatus's numbering).
  CAlignPhaseRun(AlignRunHost& host, int hostType, AlignPhaseView& view, int alignType, int phase);

  // The page's OK: the phase's ordering check, then the run.
  void OnOk();

 protected:
  AlignPhaseView& PhaseView() const { return m_view; }
  // OK starts a run: the machine's first state, and whatever its run keeps reset.
  virtual void OnStart() = 0;
  // One step of the machine, the link up and idle.
  virtual void RunStep() = 0;
  // The machine's part of a run that failed, before the wizard buttons act again.
  virtual void OnPhaseAborted() {}
  // The phase is not done, and the radio may hold part of what it set.
  session::StepCutOff CutOff() const override;

  // The phase outstanding (and the later ones with it) or done.
  void MarkPhase(bool done);
  // Request 40 with the session's band index: the band of a dual-band radio that the following
  // requests align.
  void RequestSelectBand();
  void Warn(const std::string& text);
  // Shows `text` as a warning and ends the run.
  void Fail(const std::string& text);
  // The phase is done; the page ends with OK.
  void Complete();

 private:
  void OnStep() final;
  void OnRunAborted() final;

  AlignPhaseView& m_view;
  int m_nAlignType;
  int m_nPhase;
};
