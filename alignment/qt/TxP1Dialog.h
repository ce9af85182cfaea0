#pragma once
// Tx Alignment phase 1: the radio searches the loop phase, the DC nulls and the I/Q gains of
// every calibration frequency and power step itself (request 13) and answers with the Tx
// coefficient matrix, whose Q and I gains the page stores in 920 (921 while the band index is
// 1, the second band of a dual-band radio). All 49 cells are stored.

#include "alignment/qt/AlignPhasePage.h"

class CTxP1Dialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 151, kHostType = 3 };

  explicit CTxP1Dialog(CAlignmentTool& tool);

  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnOk() override;
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void Next(int state);

  int m_nState = 0;
};
