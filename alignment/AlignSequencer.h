#pragma once
// The alignment tool's sequencer: runs the wizard pages one after another and turns the code
// each page ends with (OK, Prev, Next, anything else) into the next step, from the preparation
// through the transmitter, frequency-generation and receiver wizards; and closes the session
// or the tool with the question whether to save the alignment data in the radio.
//
// It knows the pages only by AlignPage: the host constructs the page, runs it modally and
// returns its end code, so that a new page is added in the host's page factory alone.

#include <string>

#include "alignment/AlignHost.h"

class CAlignStatus;

// The sequencer's steps.
enum AlignStep : int {
  alignPrepare = 0,
  alignTxStart = 1,
  alignTxBias2 = 2,
  alignTxBias1 = 3,
  alignTxPhase1 = 4,
  alignTxPowerLevel = 5,
  alignTxPhase2 = 6,
  alignTxPhase1Band1 = 7,
  alignTxPowerLevelBand1 = 8,
  alignTxPhase2Band1 = 9,
  alignTxResult = 10,
  alignFreqStart = 11,
  alignFreqPhase1 = 12,
  alignFreqResult = 13,
  alignRxPrepare = 14,
  alignRxFrontEndLow = 15,
  alignRxFrontEndMid = 16,
  alignRxFrontEndHigh = 17,
  alignRxGain1 = 18,
  alignRxGain2 = 19,
  alignRxAttenuator = 20,
  alignRxRssi = 21,
  alignRxAgc = 22,
  alignRxLoudspeaker = 23,
  alignRxResult = 24,
  alignCloseTool = 25,
  alignCloseSession = 26,
  alignStop = 27,
};

// The pages the sequencer runs. The band-1 pages of the dual-band radio are the Tx phase
// pages run while the band index is 1.
enum class AlignPage {
  PrepForAlign,
  TxStart,
  TxBias2,
  TxBias1,
  TxPhase1,
  TxPowerLevel,
  TxPhase2,
  TxComplete,
  FreqStart,
  FreqPhase1,
  FreqComplete,
  PrepForRxAlign,
  RxStart,
  RxFrontEndLow,
  RxFrontEndMid,
  RxFrontEndHigh,
  RxGain1,
  RxGain2,
  RxAttenuator,
  RxRssi,
  RxAgc,
  RxLoudspeaker,
  RxComplete,
  RxIncomplete,
};

// The codes a page ends with.
enum AlignPageEnd : int {
  alignEndOk = 1,
  alignEndCancel = 2,
  alignEndPrev = 1106,
  alignEndNext = 1107,
};

// What the sequencer needs of the main frame beyond AlignHost.
class AlignSequencerHost : public AlignHost {
 public:
  // Constructs the page, runs it modally and returns the code it ended with. A page may throw
  // a text (std::string or const char*) while it starts.
  virtual int RunPage(AlignPage page) = 0;
  virtual void SetAlignBandIndex(int index) = 0;
  // The menu flags as after a preparation (true) or after a close (false).
  virtual void SetSessionMenuFlags(bool sessionOpen) = 0;
  // Back to the normal menu: the tool is left.
  virtual void LeaveAlignmentMenu() = 0;
  // The program was started with /A: leaving the tool ends it.
  virtual bool IsAlignStart() const = 0;
  virtual void PostExit() = 0;
  // An information question with Yes and No; true for Yes.
  virtual bool AskInfoYesNo(const std::string& text) = 0;
  // The frame's save-alignment operation (prepare, commit, reboot).
  virtual void StartAlignmentSave() = 0;
  virtual void CloseAlignParamStore() = 0;
  // A text a page threw: shown as a critical message.
  virtual void ShowCritical(const std::string& text) = 0;
};

class CAlignSequencer {
 public:
  CAlignSequencer(AlignSequencerHost& host, CAlignStatus& status);

  // Runs steps from `step` until one ends the run. A page that throws ends the run with its
  // text shown; the band index is 0 again afterwards.
  void RunAlignment(int step);
  // Whether the last close step (25 or 26) closed: false when the user declined.
  bool LastCloseWentAhead() const { return m_bClosed; }

 private:
  // One step: returns the next, alignStop to end the run.
  int RunStep(int step);
  int RunPrepare();
  int RunRxPrepare();
  int RunRxResult();
  int RunTableStep(int step);
  int Close(bool tool);
  bool IsShown(int step) const;
  int Portable(int mobileStep, int portableStep) const;

  AlignSequencerHost& m_host;
  CAlignStatus& m_status;
  bool m_bClosed = false;
};
