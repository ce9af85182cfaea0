#pragma once
// Tx Alignment power level (dialog 1549): the frequency and power combination, the baseband
// drive level (I and Q) with the spin that steps it, and Enable Tx, Accept Level and Cancel, all
// forwarded to the page's run (CTxPowerLevelRun).

#include "alignment/TxPowerLevelRun.h"
#include "alignment/qt/AlignPhasePage.h"

class QLineEdit;
class QSpinBox;

class CTxPowerLevelDialog : public CAlignPhasePage, public TxPowerLevelView {
  Q_OBJECT
 public:
  enum { IDD = 1549 };

  // Throws a text when the band of 901.2 has no base frequency.
  explicit CTxPowerLevelDialog(CAlignmentTool& tool);

  QPushButton* EnableTxButton() const { return m_enableTx; }
  QPushButton* AcceptButton() const { return m_accept; }
  QPushButton* CancelButton() const { return m_cancel; }
  QSpinBox* Spin() const { return m_spin; }
  QLineEdit* FrequencyEdit() const { return m_frequency; }
  QLineEdit* PowerEdit() const { return m_power; }
  QLineEdit* IEdit() const { return m_iEdit; }
  QLineEdit* QEdit() const { return m_qEdit; }
  int LowestLevel() const { return m_nLowest; }

  // TxPowerLevelView
  void ShowCalibrationFrequency(const std::string& mhz) override;
  void ShowPowerLevel(int dbm) override;
  void ShowDriveLevel(int i, int q) override;
  void SetDriveRange(int lowest, int highest, int position) override;
  void ShowLastCombination(bool last) override;
  void EnableControls(unsigned controls) override;
  void ClearCombination() override;

 private:
  QPushButton* m_enableTx;
  QPushButton* m_accept;
  QPushButton* m_cancel;
  QSpinBox* m_spin;
  QLineEdit* m_frequency;
  QLineEdit* m_power;
  QLineEdit* m_iEdit;
  QLineEdit* m_qEdit;
  int m_nLowest = 0;
};
