#pragma once
// Tx Alignment phase 1 (dialog 151): what the phase does, and OK, which starts its run
// (CTxP1Run).

#include "alignment/TxP1Run.h"
#include "alignment/qt/AlignPhasePage.h"

class CTxP1Dialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 151 };

  explicit CTxP1Dialog(CAlignmentTool& tool);
};
