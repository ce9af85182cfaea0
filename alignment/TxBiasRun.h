#pragma once
// The run of the Tx bias pages. Bias 2 (every radio) and bias 1 (mobile radios only): OK sets
// the starting bias, starts the radio's bias adjustment (113 with 64), then the user steps the
// bias, each step written at once (39 for bias 2, 38 for bias 1), watching the supply current;
// "Accept Tx Bias" ends the page with Tx phase 1 done, "Cancel" ends the adjustment (113 with
// 0). Bias 2 of the bands TT and TZ is a fixed value, written once.
//
// A step made while a bias write is outstanding is dropped; Accept and Cancel made then wait
// for its reply, so that the page never ends or goes on with a request outstanding. "Accept Tx
// Bias" leaves the radio in its bias adjustment; any other end, the link lost included, ends
// the adjustment first (CAlignRadioTests).

#include <string>
#include <vector>

#include "alignment/AlignPhaseRun.h"

// The bias page.
class TxBiasView : public virtual AlignPhaseView {
 public:
  // The bias value, shown beside its label and as the spin's position.
  virtual void ShowBias(int value) = 0;
  // The spin, "Accept Tx Bias" (then the default button) and "Cancel" act, or not.
  virtual void EnableAdjustment(bool enable) = 0;
};

class CTxBiasRun final : public CAlignPhaseRun {
 public:
  enum { kHostType = 4 };
  enum class Setting { Bias2, Bias1 };

  // The view shows the starting bias, its adjustment disabled.
  CTxBiasRun(AlignRunHost& host, TxBiasView& view, Setting setting);

  // The page's caption and lines for the radio being aligned.
  static std::string Caption(const AlignRunHost& host, Setting setting);
  static std::vector<std::string> Lines(const AlignRunHost& host, Setting setting);

  // Bias 2 of the bands TT and TZ: OK writes the fixed value, nothing is adjusted.
  bool IsFixed() const { return m_bFixed; }
  // The highest position of the spin.
  int SpinMaximum() const { return m_nMaximum; }

  // The user's step of the spin to `position`.
  void OnBiasStepped(int position);
  void OnAccept();
  void OnCancel();

  // A refused bias request ends the run.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnPhaseAborted() override;
  session::StepCutOff CutOff() const override;
  void EnableAdjustment(bool enable);
  void ShowBias(int value);
  void Accept();

  TxBiasView& m_view;
  Setting m_setting;
  bool m_bFixed = false;
  int m_nMaximum = 255;
  int m_nBias = 0;
  bool m_bAdjusting = false;  // the spin acts
  bool m_bBusy = false;       // a step's write is posted or awaits its reply
  bool m_bAcceptWanted = false;
  bool m_bStopWanted = false;
};
