#pragma once
// Frequency Alignment (dialog 154): the carrier frequency to adjust to, the TCXO spin with
// Accept, and the wizard buttons, forwarded to the page's run (CFreqP1Run). "+" and "-" step
// the TCXO while it can be adjusted.

#include "alignment/FreqP1Run.h"
#include "alignment/qt/AlignPhasePage.h"

class QLineEdit;
class QSpinBox;

class CFreqP1Dialog : public CAlignPhasePage, public FreqP1View {
  Q_OBJECT
 public:
  enum { IDD = 154 };

  // Throws a text when the band of 901.2 has no base frequency.
  explicit CFreqP1Dialog(CAlignmentTool& tool);

  QLineEdit* CarrierEdit() const { return m_carrier; }
  QSpinBox* TcxoSpin() const { return m_spin; }
  QPushButton* AcceptButton() const { return m_accept; }

  // FreqP1View
  void ShowTcxo(int value) override;
  void EnableAdjustment(bool enable) override;

 private:
  QLineEdit* m_carrier;
  QSpinBox* m_spin;
  QPushButton* m_accept;
};
