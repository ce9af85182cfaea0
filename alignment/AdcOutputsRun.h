#pragma once
// The run of ADC Outputs: seven analogue readings of the radio (request 102 with sub-types 0 to
// 6), polled one after another in cycles started every 500 ms while the page is open. Only one
// request is outstanding at a time: a tick starts a cycle only when none is running.

#include <memory>

#include "alignment/AlignRun.h"
#include "platform/Clock.h"

// The page that shows the readings.
class AdcOutputsView : public virtual AlignRunView {
 public:
  virtual void ShowReading(int subType, int reading) = 0;
};

class CAdcOutputsRun final : public CAlignRun {
 public:
  enum { kHostType = 20 };
  static constexpr int kSubTypes = 7;
  static constexpr int kPollIntervalMs = 500;

  // Polling starts at once.
  CAdcOutputsRun(AlignRunHost& host, AdcOutputsView& view);

  // Continuing after a busy radio's Retry also restarts the timer.
  void ContinueComms() override;

 private:
  void OnTick();
  void OnStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  // Polling stops with the page left open: busy stays set, so no tick starts a new cycle.
  void StopPolling(const char* warning);

  AdcOutputsView& m_view;
  std::unique_ptr<platform::OneShotTimer> m_timer;
  bool m_bBusy = false;
  int m_nNextStep = 0;
  int m_nCurrentStep = 0;
};
