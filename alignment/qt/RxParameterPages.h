#pragma once
// The three pages of Rx Alignment Parameters.

#include <vector>

#include "alignment/qt/AlignParamPage.h"

class CAlignParamGrid;
class CAlignValueEdit;
class CRxParameterDialog;
class QPushButton;

// The calibration frequencies RxF0 to RxF4 and the seven AGC calibrations.
class CRxCalibFreqPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CRxCalibFreqPage(CRxParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* FrequencyGrid() const { return m_frequencies; }
  // The edit of an AGC calibration (932 to 937, 940); null for another number.
  CAlignValueEdit* AgcEdit(int number) const;

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CAlignParamGrid* m_frequencies;
  std::vector<CAlignValueEdit*> m_agc;
};

// The tuning DAC of each filter for the three calibration rows; DAC 3 and DAC 4 only for a
// portable radio, which has four filters.
class CRxTuningCoefPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CRxTuningCoefPage(CRxParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* Grid() const { return m_grid; }

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CAlignParamGrid* m_grid;
};

// The IF filter equaliser and I/Q RRC filter block coefficients, each locked until the user
// confirms Modify.
class CRxFilterCoefPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CRxFilterCoefPage(CRxParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* IfEqualiserGrid() const { return m_ifEqualiser; }
  CAlignParamGrid* RrcFilterGrid() const { return m_rrcFilter; }
  QPushButton* IfEqualiserButton() const { return m_ifButton; }
  QPushButton* RrcFilterButton() const { return m_rrcButton; }

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CRxParameterDialog& m_rxDialog;
  CAlignParamGrid* m_ifEqualiser;
  CAlignParamGrid* m_rrcFilter;
  QPushButton* m_ifButton;
  QPushButton* m_rrcButton;
};
