#pragma once
// The Tx bias pages of the transmitter wizard (bias 2, and bias 1 for mobile radios): the
// current bias value, the spin that steps it, "Accept Tx Bias" and "Cancel", all forwarded to
// the page's run (CTxBiasRun). Bias 2 of the bands TT and TZ shows no adjustment.

#include <array>

#include "alignment/TxBiasRun.h"
#include "alignment/qt/AlignPhasePage.h"

class QSpinBox;

class CTxBiasPage : public CAlignPhasePage, public TxBiasView {
  Q_OBJECT
 public:
  using Setting = CTxBiasRun::Setting;

  CTxBiasPage(CAlignmentTool& tool, Setting setting);

  QSpinBox* Spin() const { return m_spin; }
  QLabel* BiasValue() const { return m_value; }
  QPushButton* AcceptButton() const { return m_accept; }
  QPushButton* CancelButton() const { return m_cancel; }

  // TxBiasView
  void ShowBias(int value) override;
  void EnableAdjustment(bool enable) override;

 private:
  // The spin, "Accept Tx Bias" and "Cancel".
  std::array<QWidget*, 3> AdjustmentControls() const;

  QSpinBox* m_spin;
  QLabel* m_value;
  QPushButton* m_accept;
  QPushButton* m_cancel;
};
