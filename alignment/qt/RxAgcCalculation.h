#pragma once
// Rx alignment phase 8, AGC calculation: computes SlopeRel (937), RSSI Slope (940) and the First
// Attenuator Switching Point (934) from the results of phases 4 to 7 and the attenuator-out
// RSSI of phase 6, and writes each to the radio. It takes no measurement, so it is refused
// until phase 6 has taken its reading in this session.

#include "alignment/qt/RxPhasePage.h"

class CRxP10Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP10Dialog(CAlignmentTool& tool);

 private:
  enum State { TestOn, WriteSlopeRel, WriteRssiSlope, WriteSwitchingPoint, TestOff, Done };

  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  // Stores the calibration, then writes it to the radio.
  void Write(int parameter, std::uint8_t request, std::uint8_t value);
};
