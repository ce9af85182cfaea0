#pragma once
// Rx alignment phase 7, RSSI calibration: reads the RSSI once at the generator's level and
// keeps it, less 12, as Start Threshold Calibration (933), which it writes to the radio.

#include "alignment/qt/RxPhasePage.h"

class CRxP9Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP9Dialog(CAlignmentTool& tool);

 private:
  enum State { TestOn, AttenuatorOut, Read, Write, TestOff, Done };

  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
};
