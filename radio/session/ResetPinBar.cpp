/*
 * Holds a step's request back while a timer moves a progress bar, then runs the same step again to
 * release it.
 */
#include "radio/session/ResetPinBar.h"

#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

CResetPinBar::CResetPinBar(CSessionEngine& engine, int step)
    : m_engine(engine), m_nStep(step), m_timer(engine.Host().CreateTimer([this] { Tick(); })) {}

bool CResetPinBar::Prepare() {
  if (m_bDone) {
    m_bDone = false;
    return true;
  }
  m_engine.Host().OpenProgress("Setting Reset PIN");
  // Taken from the back, so 25 is shown first.
  m_percents = {99, 75, 50, 25};
  Tick();
  return false;
}

// An operation aborted during a pause sends nothing.
void CResetPinBar::Tick() {
  if (m_engine.CurrentStep() != m_nStep) {
    m_percents.clear();
    return;
  }
  if (m_engine.Host().HasProgress()) m_engine.Host().SetProgressPercent(m_percents.back());
  m_percents.pop_back();
  if (!m_percents.empty()) {
    m_timer->Start(m_nPauseMs);
    return;
  }
  // Set before the step runs again, so that its Prepare returns true instead of restarting the
  // bar.
  m_bDone = true;
  m_engine.SetNextStep(m_nStep);
  m_engine.Host().PostCommsControl();
}
