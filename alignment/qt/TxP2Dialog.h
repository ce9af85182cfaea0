#pragma once
// Tx Alignment phase 2 (dialog 152): what the phase does, and OK, which starts its run
// (CTxP2Run).

#include "alignment/TxP2Run.h"
#include "alignment/qt/AlignPhasePage.h"

class CTxP2Dialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 152 };

  explicit CTxP2Dialog(CAlignmentTool& tool);
};
