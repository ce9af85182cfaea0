#pragma once
// The run of Preparation for Rx Alignment: without asking anything, takes the receiver defaults
// of the alignment configuration file into the session's store and writes 905, 939 and 940
// into the radio, so that the receiver phases start from known values. The page ends with OK,
// or with Cancel when no file could be read or the radio could not be reached.

#include "alignment/AlignRun.h"

class AlignPrepHost;

class CPrepForRxAlignRun final : public CAlignRun {
 public:
  enum { kHostType = 2 };

  CPrepForRxAlignRun(AlignPrepHost& host, AlignRunView& view);

  // The page is shown: the run starts by itself, once.
  void Start();
  // Esc and the close box, which act only while no run is on.
  void OnCancel();

  int OnWrongMode(int mode, int event, int count, const std::uint8_t* data, int tag) override;
  int OnRequestRejected() override;

 private:
  void OnStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  bool LoadDefaults();
  // On to `state` with the progress bar at `percent`.
  void Next(int state, int percent);
  using CAlignRun::Next;

  AlignPrepHost& m_host;
  bool m_bStarted = false;
  int m_nLastState = 0;
};
