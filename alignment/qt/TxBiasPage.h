#pragma once
// The Tx bias pages of the transmitter wizard. Bias 2 (every radio) and bias 1 (mobile radios
// only): OK sets the starting bias, starts the radio's bias adjustment (113 with 64), then the
// user steps the bias with the spin control, each step written at once (39 for bias 2, 38 for
// bias 1), watching the supply current; "Accept Tx Bias" ends the page with Tx phase 1 done,
// "Cancel" ends the adjustment (113 with 0). Bias 2 of the bands TT and TZ is a fixed value,
// written once.
//
// A step made while a bias write is outstanding is dropped; Accept and Cancel made then wait
// for its reply, so that the page never ends or goes on with a request outstanding.

#include "alignment/qt/AlignPhasePage.h"

class QSpinBox;

class CTxBiasPage : public CAlignPhasePage {
  Q_OBJECT
 public:
  enum { kHostType = 4 };
  enum class Setting { Bias2, Bias1 };

  CTxBiasPage(CAlignmentTool& tool, Setting setting);

  QSpinBox* Spin() const { return m_spin; }
  QLabel* BiasValue() const { return m_value; }
  QPushButton* AcceptButton() const { return m_accept; }
  QPushButton* CancelButton() const { return m_cancel; }
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnOk() override;
  void OnAccept();
  void OnCancel();
  void OnSpinChanged(int position);
  void OnCommsControl() override;
  void OnPageReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  void EnableAdjustment(bool enable);
  void ShowBias(int value);
  void Next(int state);
  void Accept();

  Setting m_setting;
  bool m_bFixed = false;  // bias 2 of the bands TT and TZ
  int m_nBias = 0;
  int m_nState = 0;
  bool m_bBusy = false;
  bool m_bAcceptWanted = false;
  bool m_bStopWanted = false;
  QSpinBox* m_spin;
  QLabel* m_value;
  QPushButton* m_accept;
  QPushButton* m_cancel;
};
