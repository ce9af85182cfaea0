#pragma once
// Tx Alignment phase 2: the radio runs its second transmitter alignment phase (request 14),
// which keys its transmitter; the page switches it off again (108) and marks Tx phase 4 done.
// The transmitter counts as on from request 14, so that however the run ends it is switched
// off.

#include "alignment/qt/AlignPhasePage.h"

class CTxP2Dialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 152, kHostType = 5 };

  explicit CTxP2Dialog(CAlignmentTool& tool);

  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnOk() override;
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;

  int m_nState = 0;
};
