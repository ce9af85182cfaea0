#pragma once
// Rx alignment phase 6, attenuator calibration: reads the RSSI with the receiver's switched
// attenuator out and in, keeps the difference as First Attenuator Calibration (932) and writes
// it to the radio. The attenuator-out reading stays with the session for the AGC calculation.

#include "alignment/qt/RxPhasePage.h"

class CRxP8Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP8Dialog(CAlignmentTool& tool);

 private:
  enum State { TestOn, AttenuatorOut, SetAgc, ReadOut, AttenuatorIn, ReadIn, Write, TestOff, Done };

  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;

  std::uint8_t m_nReadingOut = 0;
};
