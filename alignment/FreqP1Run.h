#pragma once
// The run of Frequency Alignment, the one phase of the frequency-generation wizard: with the
// test transmitter on TxF4 the user steps the radio's TCXO until the carrier is on the
// frequency shown, each step written at once with request 9; Accept stores the setting in 910
// and the run checks that the synthesiser locks on TxF0, TxF8, RxF0 and RxF4, each test
// repeated once after a first failure.
//
// Steps made faster than the radio answers are gathered: while one write is outstanding the
// latest position waits and goes out with the reply, so that holding "+" never sends a request
// over another. Accept waits for every step to reach the radio, so that 910 holds what the
// radio was last sent.

#include <string>

#include "alignment/AlignPhaseRun.h"

// The frequency alignment page.
class FreqP1View : public virtual AlignPhaseView {
 public:
  // The TCXO setting the spin starts from.
  virtual void ShowTcxo(int value) = 0;
  // The TCXO group and Accept (then the default button) act, or not.
  virtual void EnableAdjustment(bool enable) = 0;
};

class CFreqP1Run final : public CAlignPhaseRun {
 public:
  enum { kHostType = 6 };

  // The view's adjustment disabled until the run reaches it. Throws a text when the band of
  // 901.2 has no base frequency.
  CFreqP1Run(AlignRunHost& host, FreqP1View& view);

  // The carrier frequency to adjust to, TxF4 in MHz.
  const std::string& CarrierText() const { return m_carrier; }

  // The user's step of the TCXO to `position`.
  void OnTcxoStepped(int position);
  void OnAccept();

  // A refused lock test names what the synthesiser did; a first "not locked" is retried.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnPhaseAborted() override;
  void EnableAdjustment(bool enable);
  void Next(int state);
  void OnTcxoWritten();
  // The outcome of the lock test of the current state.
  void OnLockTest(bool locked);

  FreqP1View& m_view;
  std::string m_carrier;
  int m_nState = 0;
  int m_nTcxo = 0;  // the spin's position
  bool m_bRetry = false;
  bool m_bAdjusting = false;     // the TCXO can be stepped
  bool m_bWriting = false;       // a TCXO write is posted or awaits its reply
  bool m_bWriteWanted = false;   // a step is waiting for that write to end
  bool m_bAcceptWanted = false;  // Accept is waiting for the writes to end
};
