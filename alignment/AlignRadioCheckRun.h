#pragma once
// Reads the radio connected and compares it with the session's radio, as every run of the
// session does first once the link has been lost: a run of its own for the times no page is
// open, after the radio has come back and been read again, and before the alignment save. Its
// view hears OK when the radio is the session's, Cancel otherwise; another radio has ended the
// session by then (AlignRunHost::EndSessionOnAnotherRadio).

#include "alignment/AlignRun.h"

class CAlignRadioCheckRun final : public CAlignRun {
 public:
  // The preparation's host type: the session's radio is the one it read.
  enum { kHostType = 2 };

  CAlignRadioCheckRun(AlignRunHost& host, AlignRunView& view);

  // Reads the radio, under a progress dialog; a radio known to be the session's is not read.
  void Start();

 private:
  // Reached once the radio is the session's.
  void OnStep() override;
  void OnReply(int, const std::uint8_t*) override {}
  void OnRunAborted() override;
};
