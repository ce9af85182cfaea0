/*
 * Runs a radio check with no requests of its own: reaching OnStep ends it with OK, an abort ends
 * it with Cancel.
 */
#include "alignment/AlignRadioCheckRun.h"

#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"

CAlignRadioCheckRun::CAlignRadioCheckRun(AlignRunHost& host, AlignRunView& view)
    : CAlignRun(host, kHostType, &view) {}

void CAlignRadioCheckRun::Start() {
  Host().OpenProgress("Reading the radio connected");
  BeginRun();
  PostStep();
}

void CAlignRadioCheckRun::OnStep() { FinishRun(alignEndOk); }

void CAlignRadioCheckRun::OnRunAborted() { FinishRun(alignEndCancel); }
