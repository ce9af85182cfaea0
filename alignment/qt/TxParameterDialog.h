#pragma once
// Tx Alignment Parameters: the transmitter's calibration frequencies (900), filter coefficients
// (922, behind Modify/Reset), coefficient matrices (920 and 921, shown only) and Tx bias (925,
// shown only) on three tabs. OK writes 900 with request 34 and 922 with request 7; the
// matrices and the bias have no write of their own and are only shown, so that the radio holds
// every value the dialog shows.

#include "alignment/qt/AlignParamDialog.h"

class CTxParameterDialog : public CAlignParamDialog {
  Q_OBJECT
 public:
  enum { IDD = 170 };

  explicit CTxParameterDialog(CAlignmentTool& tool);

  // What lives as long as the dialog, across its pages: the lock of the filter coefficients
  // and page 2's selected matrix element (0-based column = calibration frequency, row = power
  // step, the element [column][row]).
  bool m_bCoefficientLock = true;
  int m_nSelectedColumn = 0;
  int m_nSelectedRow = 0;
};
