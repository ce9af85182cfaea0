#pragma once
// The three pages of Tx Alignment Parameters.

#include "alignment/qt/AlignParamPage.h"
#include "editing/GridControl.h"

#include <array>

class CAlignParamGrid;
class CAlignValueEdit;
class CTxAlignDataPage;
class CTxParameterDialog;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The calibration frequencies TxF0 to TxF8 and the 128 filter coefficients, the latter locked
// until the user confirms Modify.
class CTxCalibFreqPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CTxCalibFreqPage(CTxParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* FrequencyGrid() const { return m_frequencies; }
  CAlignParamGrid* CoefficientGrid() const { return m_coefficients; }
  QPushButton* ModifyButton() const { return m_modify; }

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CTxParameterDialog& m_txDialog;
  CAlignParamGrid* m_frequencies;
  CAlignParamGrid* m_coefficients;
  QPushButton* m_modify;
};

// The 7 x 7 check boxes of page 2: row r is power step r (Power 7 - r), column c calibration
// frequency c + 1; the checked one is the selection.
class CTxAlignIndexGrid : public CGridControl {
  Q_OBJECT
 public:
  CTxAlignIndexGrid(CTxAlignDataPage& page, QWidget* placeholder);

  void SetCheck(int row, int column, CGridCheckBox* check) override;
  void OnCheckClicked(int row, int column, CGridCheckBox* check) override;
  std::string GetRowTitle(int row) override;
  int GetRowTitleWidth() override;

 private:
  CTxAlignDataPage& m_page;
};

// The seven coefficients of one element of the Tx coefficient matrix (920, or 921 for band 1),
// chosen in a 7 x 7 grid of calibration frequencies and power steps; nothing is editable.
class CTxAlignDataPage : public CAlignParamPage {
  Q_OBJECT
 public:
  static constexpr int kCoefficientTypes = 7;

  CTxAlignDataPage(CTxParameterDialog& dialog, QWidget* parent);

  CTxAlignIndexGrid* IndexGrid() const { return m_grid; }
  QCheckBox* Band1() const { return m_band1; }
  QLineEdit* Field(int coefficientType) const { return m_fields.at(coefficientType); }
  // Cell (row, column) becomes the selection.
  void Select(int row, int column);
  bool IsSelected(int row, int column) const;

 private:
  void Refresh();

  CTxParameterDialog& m_txDialog;
  CTxAlignIndexGrid* m_grid;
  QCheckBox* m_band1;
  std::array<QLineEdit*, kCoefficientTypes> m_fields{};
};

// The Tx bias, shown only: no request writes it to the radio.
class CTxOtherAlignDataPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CTxOtherAlignDataPage(CTxParameterDialog& dialog, QWidget* parent);

  CAlignValueEdit* BiasEdit() const { return m_bias; }

 private:
  CAlignValueEdit* m_bias;
};
