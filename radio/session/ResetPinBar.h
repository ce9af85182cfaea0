#pragma once
// The bar of a master reset PIN write: 25, 50, 75 and 99 per cent under "Setting Reset PIN",
// with a pause (two seconds) before each of the later marks; the step's request follows the
// last mark. The customisation download and the security update write the PIN alike.

#include "platform/Clock.h"

#include <memory>
#include <vector>

class CSessionEngine;

class CResetPinBar {
 public:
  CResetPinBar(CSessionEngine& engine, int step);

  void SetPause(int milliseconds) { m_nPauseMs = milliseconds; }
  // The step's prepare: the first time it starts the bar and holds the request back (false);
  // once the bar has reached its last mark the step runs again and its request goes (true).
  bool Prepare();

 private:
  void Tick();

  CSessionEngine& m_engine;
  int m_nStep;
  std::unique_ptr<platform::OneShotTimer> m_timer;
  int m_nPauseMs = 2000;
  std::vector<int> m_percents;
  bool m_bDone = false;
};
