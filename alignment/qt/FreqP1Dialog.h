#pragma once
// Frequency Alignment, the one phase of the frequency-generation wizard: with the test
// transmitter on TxF4 the user steps the radio's TCXO until the carrier is on the frequency
// shown, each step written at once with request 9; Accept stores the setting in 910 and the
// page checks that the synthesiser locks on TxF0, TxF8, RxF0 and RxF4, each test repeated once
// after a first failure.
//
// Steps made faster than the radio answers are gathered: while one write is outstanding the
// latest position waits and goes out with the reply, so that holding "+" never sends a request
// over another.

#include "alignment/qt/AlignPhasePage.h"

class QLineEdit;
class QSpinBox;

class CFreqP1Dialog : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { IDD = 154, kHostType = 6 };

  // Throws a text when the band of 901.2 has no base frequency.
  explicit CFreqP1Dialog(CAlignmentTool& tool);

  QLineEdit* CarrierEdit() const { return m_carrier; }
  QSpinBox* TcxoSpin() const { return m_spin; }
  QPushButton* AcceptButton() const { return m_accept; }

  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnOk() override;
  void OnAccept();
  // A step of the TCXO by the user.
  void OnAdjusted();
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  void EnableAdjustment(bool enable);
  void Next(int state);
  // The outcome of the lock test of the current state.
  void OnLockTest(bool locked);
  void LockFailed(const std::string& text);

  QLineEdit* m_carrier;
  QSpinBox* m_spin;
  QPushButton* m_accept;
  int m_nState = 0;
  bool m_bRetry = false;
  bool m_bAdjusting = false;       // the TCXO can be stepped
  bool m_bWriting = false;       // a TCXO write is posted or awaits its reply
  bool m_bWriteWanted = false;   // a step is waiting for that write to end
  bool m_bAcceptWanted = false;  // Accept is waiting for that write to end
};
