#pragma once
// Rx alignment phase 9, mobile radios only: writes the Mobile Loudspeaker Power Rating (990) of
// the session's store to the radio by its parameter number.

#include "alignment/qt/RxPhasePage.h"

class CRxP11Dialog : public CRxPhasePage {
  Q_OBJECT
 public:
  explicit CRxP11Dialog(CAlignmentTool& tool);

  // Every failure reply names what the radio failed to do.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  enum State { Write, Done };

  void RunState() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
};
