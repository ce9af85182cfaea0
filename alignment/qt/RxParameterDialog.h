#pragma once
// Rx Alignment Parameters: the receiver's calibration frequencies (905) and AGC calibrations
// (932 to 937, 940), its tuning coefficients (930), and its IF equaliser (938) and I/Q RRC
// filter (939) coefficients, the last two behind Modify/Reset, on three tabs. OK writes every
// parameter the dialog edits to the radio, so that the radio holds every value it shows.

#include "alignment/qt/AlignParamDialog.h"

class CRxParameterDialog : public CAlignParamDialog {
  Q_OBJECT
 public:
  enum { IDD = 172 };

  explicit CRxParameterDialog(CAlignmentTool& tool);

  // The radio being aligned is a portable.
  bool IsPortableRadio() const;

  // The locks of the two filter grids, kept across the dialog's pages.
  bool m_bIfEqualiserLock = true;
  bool m_bRrcFilterLock = true;
};
