#pragma once
// The run of Tx Alignment phase 1: the radio searches the loop phase, the DC nulls and the I/Q
// gains of every calibration frequency and power step itself (request 13) and answers with the
// Tx coefficient matrix, whose Q and I gains the run stores in 920 (921 while the band index is
// 1, the second band of a dual-band radio). All 49 cells are stored.

#include "alignment/AlignPhaseRun.h"

class CTxP1Run final : public CAlignPhaseRun {
 public:
  enum { kHostType = 3 };

  // A portable radio has no bias 1 page: its bias is done with bias 2.
  CTxP1Run(AlignRunHost& host, AlignPhaseView& view);

  // A refused phase 1 names what the radio failed at.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;

  int m_nState = 0;
};
