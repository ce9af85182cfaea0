#pragma once
// The run of Tx Alignment power level: for every calibration frequency (1 to 7) and power level
// (7 down to the radio's lowest) it tunes the radio, the user switches the test transmitter on
// (Enable Tx), steps the baseband drive level until the power meter shows the level given, and
// accepts it (Accept Level), which switches the transmitter off again. After the last
// combination the whole Tx coefficient matrix is written to the radio (request 17) and stored
// in 920 (921 for the second band), all 49 cells. Cancel asks whether to store the levels
// accepted so far.
//
// Each request is sent with the page's controls disabled, so that only one is outstanding;
// however the run ends, a transmitter left on is switched off first. The levels accepted stay
// on the page when the link cuts the run off: OK goes on from the combination shown, and Yes to
// the store question asked while the link was lost writes them once the radio is back.

#include <cstdint>
#include <string>

#include "alignment/AlignPhaseRun.h"
#include "alignment/TxMatrix.h"
#include "model/FrequencyBand.h"

// The power level page.
class TxPowerLevelView : public virtual AlignPhaseView {
 public:
  // The controls of a combination.
  enum Control : unsigned { kEnableTx = 1, kAccept = 2, kCancel = 4, kSpin = 8 };

  virtual void ShowCalibrationFrequency(const std::string& mhz) = 0;
  virtual void ShowPowerLevel(int dbm) = 0;
  virtual void ShowDriveLevel(int i, int q) = 0;
  // The spin's range and its position, I.
  virtual void SetDriveRange(int lowest, int highest, int position) = 0;
  // Accept Level reads "OK" for the last combination.
  virtual void ShowLastCombination(bool last) = 0;
  // The controls given act, the others not; the first of Enable Tx and the spin that acts gets
  // the focus.
  virtual void EnableControls(unsigned controls) = 0;
  // The combination's edits emptied, << Prev focused: the page is ready for another OK.
  virtual void ClearCombination() = 0;
};

class CTxPowerLevelRun final : public CAlignPhaseRun {
 public:
  enum { kHostType = 4 };

  // The view's controls disabled until a combination is shown. Throws a text when the band of
  // 901.2 has no base frequency.
  CTxPowerLevelRun(AlignRunHost& host, TxPowerLevelView& view);

  // The lowest power level aligned: 2, 3 or 4 by character 10 of the radio's hardware code.
  int LowestLevel() const { return m_nLowest; }

  void OnEnableTx();
  void OnAcceptLevel();
  void OnCancel();
  // The user's step of the drive level to `position` (I); Q keeps its distance from I.
  void OnDriveStepped(int position);

  // A refused lock test names what the synthesiser did.
  int OnUnspecifiedFailure(int event, int count, const std::uint8_t* data, int tag) override;

 private:
  void OnStart() override;
  void RunStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnPhaseAborted() override;
  session::StepCutOff CutOff() const override;
  // While the store question is open, what a lost link leaves is told once it is answered.
  void TellCutOff() override;
  // Yes to the store question after the link cut the run off: the matrix is written and stored
  // in a run of its own.
  void StoreAfterCutOff();
  // The state every run begins at.
  int FirstState() const;
  void RunState();
  void EnableControls(unsigned controls);
  void ShowCombination();
  void Advance();
  // After the transmitter is off, or with it off: the matrix written, the power mode left, or
  // the next combination.
  int StateAfterTransmitter() const;
  void ResetPage();
  TxMatrix::Cell& Current();

  TxPowerLevelView& m_view;
  int m_nParameter;
  TxMatrix m_matrix;
  FrequencyBand m_band;
  int m_nLowest;
  int m_nPower = 7;
  int m_nFrequency = 1;
  bool m_bAllAccepted = false;
  bool m_bCancelled = false;
  bool m_bStoreOnCancel = false;
  bool m_bStoreOnly = false;  // the run only writes and stores the levels accepted
  bool m_bAsking = false;     // the store question is open
  bool m_bCutWhileAsking = false;
  bool m_bSpinActs = false;
  std::uint8_t m_nI = 0;
  std::uint8_t m_nQ = 0;
};
