#pragma once
// The start of the command line's automatic download: it begins once the radio can take it,
// with the link up and the engine done with what it was doing (the reading of the radio after
// the link came up). At start-up the port may still be bringing its link up: a link that is
// down is waited for at most fifteen seconds, after which the download's first step finds no
// link and ends the run with its message. The waits run on the session host's timers.

#include "radio/session/SessionEngine.h"

#include <memory>

class SessionComms;

class CAutomaticDownloadStart {
 public:
  CAutomaticDownloadStart(CSessionEngine& engine, const SessionComms& comms);

  // Starts the engine's automatic download at `firstStep` as soon as it can run.
  void Begin(int firstStep, CSessionEngine::AutomaticDownloadFinish finish);

 private:
  void StartWhenIdle();

  CSessionEngine& m_engine;
  const SessionComms& m_comms;
  int m_firstStep = 0;
  CSessionEngine::AutomaticDownloadFinish m_finish;
  // The next look at the link and the engine.
  std::unique_ptr<platform::OneShotTimer> m_retry;
  // Runs while a link that is down may still come up.
  std::unique_ptr<platform::OneShotTimer> m_linkWait;
};
