#pragma once
// The run of Tx Alignment phase 2: the radio runs its second transmitter alignment phase
// (request 14), which keys its transmitter; the run switches it off again (108) and marks Tx
// phase 4 done. The transmitter counts as on from request 14, so that however the run ends it
// is switched off.

#include "alignment/AlignPhaseRun.h"

class CTxP2Run final : public CAlignPhaseRun {
 public:
  enum { kHostType = 5 };

  CTxP2Run(AlignRunHost& host, AlignPhaseView& view);

  // A refused phase 2 names what the radio failed at.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;

  int m_nState = 0;
};
