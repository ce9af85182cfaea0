#pragma once
// Tx Alignment power level: for every calibration frequency (1 to 7) and power level (7 down
// to the radio's lowest) the page tunes the radio, the user switches the test transmitter on
// (Enable Tx), steps the baseband drive level with the spin control until the power meter
// shows the level given, and accepts it (Accept Level), which switches the transmitter off
// again. After the last combination the whole Tx coefficient matrix is written to the radio
// (request 17) and stored in 920 (921 for the second band), all 49 cells.
//
// Each request is sent with the page's controls disabled, so that only one is outstanding;
// however the page ends, a transmitter left on is switched off first.

#include "alignment/TxMatrix.h"
#include "alignment/qt/AlignPhasePage.h"

class QLineEdit;
class QSpinBox;

class CTxPowerLevelDialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 1549, kHostType = 4 };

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
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnOk() override;
  void OnEnableTx();
  void OnAcceptLevel();
  void OnCancel();
  void OnSpinChanged(int position);
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  void RunState();
  void Next(int state);
  void WaitForUser();
  void EnableControls(bool enable);
  void ShowCombination();
  void Advance();
  void ResetPage();
  TxMatrix::Cell& Current();

  int m_nParameter;
  TxMatrix m_matrix;
  int m_nPower = 7;
  int m_nFrequency = 1;
  int m_nLowest = 4;
  double m_dBandBase;  // MHz
  bool m_bAllAccepted = false;
  bool m_bCancelled = false;
  bool m_bStoreOnCancel = false;
  int m_nState = 0;
  std::uint8_t m_nI = 0;
  std::uint8_t m_nQ = 0;
  QPushButton* m_enableTx;
  QPushButton* m_accept;
  QPushButton* m_cancel;
  QSpinBox* m_spin;
  QLineEdit* m_frequency;
  QLineEdit* m_power;
  QLineEdit* m_iEdit;
  QLineEdit* m_qEdit;
};
