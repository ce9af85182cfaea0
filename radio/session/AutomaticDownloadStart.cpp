/*
 * Looks at the link and the engine, and looks again from a one-shot timer until both allow the
 * download, then hands the engine the step and finish callback that Begin stored.
 */
#include "radio/session/AutomaticDownloadStart.h"

#include "radio/link/CommsRequest.h"
#include "radio/session/SessionComms.h"
#include "radio/session/SessionHost.h"
#include "radio/session/StepTable.h"

namespace {

constexpr int kIdleRetryMs = 200;
constexpr int kLinkWaitMs = 15000;

}  // namespace

CAutomaticDownloadStart::CAutomaticDownloadStart(CSessionEngine& engine, const SessionComms& comms)
    : m_engine(engine),
      m_comms(comms),
      m_retry(engine.Host().CreateTimer([this] { StartWhenIdle(); })),
      m_linkWait(engine.Host().CreateTimer([] {})) {}

void CAutomaticDownloadStart::Begin(int firstStep, CSessionEngine::AutomaticDownloadFinish finish) {
  m_firstStep = firstStep;
  m_finish = std::move(finish);
  // Must run before the first look: once this timer is inactive, a link that is down no longer
  // holds the start back.
  m_linkWait->Start(kLinkWaitMs);
  StartWhenIdle();
}

void CAutomaticDownloadStart::StartWhenIdle() {
  // The time limit covers the link alone; a busy engine is polled every 200 ms for as long as it
  // takes.
  const bool linkComingUp = m_comms.LinkState() == radio::LINK_DOWN && m_linkWait->IsActive();
  if (linkComingUp || m_engine.CurrentStep() != session::STEP_IDLE ||
      m_engine.ReplyTag() != session::STEP_IDLE) {
    m_retry->Start(kIdleRetryMs);
    return;
  }
  m_linkWait->Stop();
  m_engine.StartAutomaticDownload(m_firstStep, std::move(m_finish));
  m_finish = nullptr;
}
