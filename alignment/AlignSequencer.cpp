/*
 * Drives the alignment wizard as a state machine: a step goes in, the host runs its page, and the
 * page's end code selects the next step until alignStop comes out. Ordinary steps are rows of a
 * table, while the preparations, the receiver result and the two close steps have functions of
 * their own. Steps that do not suit the radio or the completion state are passed over by counting
 * upwards, so the numeric order of AlignStep is part of the logic. CAlignStatus supplies the
 * completion state; the host supplies the pages, the questions, the menu flags and the parameter
 * store.
 */
#include "alignment/AlignSequencer.h"

#include "alignment/AlignStatus.h"

namespace {

constexpr char kDualBand[] = "XB";
constexpr char kSaveQuestion[] = "Save Alignment Data to Radio ?";
constexpr char kSavePartialQuestion[] =
    "WARNING:Alignment has only been partially completed.\nThis may reduce the performance of "
    "the radio.\n\nSave Alignment Data to Radio anyway ?";

// A wizard step and where each of the page's end codes leads. The preparations, the Rx result
// and the two close steps have rules of their own.
struct StepRow {
  int step;
  AlignPage page;
  int ok;
  int prev;
  int next;
};

// Prev on the Tx phase 1 page depends on the radio kind; the table holds the mobile's step.
constexpr StepRow kSteps[] = {
    {alignTxStart, AlignPage::TxStart, alignStop, alignStop, alignTxBias2},
    {alignTxBias2, AlignPage::TxBias2, alignTxBias1, alignTxStart, alignTxBias1},
    {alignTxBias1, AlignPage::TxBias1, alignTxPhase1, alignTxBias2, alignTxPhase1},
    {alignTxPhase1, AlignPage::TxPhase1, alignTxPowerLevel, alignTxBias1, alignTxPowerLevel},
    {alignTxPowerLevel, AlignPage::TxPowerLevel, alignTxPhase2, alignTxPhase1, alignTxPhase2},
    {alignTxPhase2, AlignPage::TxPhase2, alignTxPhase1Band1, alignTxPowerLevel, alignTxPhase1Band1},
    {alignTxPhase1Band1, AlignPage::TxPhase1, alignTxPowerLevelBand1, alignTxPhase2,
     alignTxPowerLevelBand1},
    {alignTxPowerLevelBand1, AlignPage::TxPowerLevel, alignTxPhase2Band1, alignTxPhase1Band1,
     alignTxPhase2Band1},
    {alignTxPhase2Band1, AlignPage::TxPhase2, alignTxResult, alignTxPowerLevelBand1,
     alignFreqStart},
    {alignTxResult, AlignPage::TxComplete, alignFreqStart, alignTxPhase2, alignFreqStart},
    {alignFreqStart, AlignPage::FreqStart, alignStop, alignStop, alignFreqPhase1},
    {alignFreqPhase1, AlignPage::FreqPhase1, alignFreqResult, alignFreqStart, alignRxPrepare},
    {alignFreqResult, AlignPage::FreqComplete, alignRxPrepare, alignFreqPhase1, alignRxPrepare},
    {alignRxFrontEndLow, AlignPage::RxFrontEndLow, alignRxFrontEndMid, alignRxPrepare,
     alignRxFrontEndMid},
    {alignRxFrontEndMid, AlignPage::RxFrontEndMid, alignRxFrontEndHigh, alignRxPrepare,
     alignRxFrontEndHigh},
    {alignRxFrontEndHigh, AlignPage::RxFrontEndHigh, alignRxGain1, alignRxPrepare, alignRxGain1},
    {alignRxGain1, AlignPage::RxGain1, alignRxGain2, alignRxPrepare, alignRxGain2},
    {alignRxGain2, AlignPage::RxGain2, alignRxAttenuator, alignRxPrepare, alignRxAttenuator},
    {alignRxAttenuator, AlignPage::RxAttenuator, alignRxRssi, alignRxPrepare, alignRxRssi},
    {alignRxRssi, AlignPage::RxRssi, alignRxAgc, alignRxPrepare, alignRxAgc},
    {alignRxAgc, AlignPage::RxAgc, alignRxLoudspeaker, alignRxPrepare, alignRxLoudspeaker},
    {alignRxLoudspeaker, AlignPage::RxLoudspeaker, alignRxResult, alignRxPrepare, alignStop},
};

// A null result means that the step has no row, which RunTableStep turns into the end of the run.
const StepRow* RowOf(int step) {
  for (const StepRow& row : kSteps)
    if (row.step == step) return &row;
  return nullptr;
}

// Relies on the three band-1 steps being consecutive, 7 to 9: a step inserted between them would
// count as band 1 too.
bool IsBand1Step(int step) { return step >= alignTxPhase1Band1 && step <= alignTxPhase2Band1; }

// Puts the band index back to the first band however the band-1 page ends.
class Band1Guard {
 public:
  explicit Band1Guard(AlignSequencerHost& host) : m_host(host) { m_host.SetAlignBandIndex(1); }
  // Runs during stack unwinding as well, so when a page throws, the index is back at 0 before
  // RunAlignment shows the text.
  ~Band1Guard() { m_host.SetAlignBandIndex(0); }
  Band1Guard(const Band1Guard&) = delete;
  Band1Guard& operator=(const Band1Guard&) = delete;

 private:
  AlignSequencerHost& m_host;
};

}  // namespace

CAlignSequencer::CAlignSequencer(AlignSequencerHost& host, CAlignStatus& status)
    : m_host(host), m_status(status) {}

// The handlers stand outside the loop, so a text thrown by a page ends the whole run instead of
// moving on to another step. Anything thrown that is neither of the two text types passes on to
// the caller.
void CAlignSequencer::RunAlignment(int step) {
  try {
    while (step != alignStop) {
      // Skipped steps go on to the following one.
      while (step < alignCloseTool && !IsShown(step)) ++step;
      step = RunStep(step);
    }
  } catch (const std::string& text) {
    m_host.ShowCritical(text);
  } catch (const char* text) {
    m_host.ShowCritical(text);
  }
}

// Asked again for each candidate step, so the answer follows the current status. After Tx phase 2
// on a radio that is not dual-band, steps 7, 8 and 9 are passed over, and the run reaches 10 if
// the transmitter is complete and 11 if it is not.
bool CAlignSequencer::IsShown(int step) const {
  const bool dualBand = m_host.GetAlignBand() == kDualBand;
  if (step == alignTxBias1) return !m_host.IsPortableRadio();
  if (IsBand1Step(step)) return dualBand;
  if (step == alignTxResult) return m_status.IsComplete(CAlignStatus::kTx);
  if (step == alignFreqResult) return m_status.IsComplete(CAlignStatus::kFrequency);
  // The dual-band radio thus goes from the receiver preparation to step 18, alignRxGain1.
  // CAlignStatus counts the matching Rx phases 1 to 3 as done for it.
  if (step >= alignRxFrontEndLow && step <= alignRxFrontEndHigh) return !dualBand;
  return true;
}

int CAlignSequencer::Portable(int mobileStep, int portableStep) const {
  return m_host.IsPortableRadio() ? portableStep : mobileStep;
}

int CAlignSequencer::RunStep(int step) {
  switch (step) {
    case alignPrepare:
      return RunPrepare();
    case alignRxPrepare:
      return RunRxPrepare();
    case alignRxResult:
      return RunRxResult();
    case alignCloseTool:
      return Close(true);
    case alignCloseSession:
      return Close(false);
    default:
      return RunTableStep(step);
  }
}

int CAlignSequencer::RunPrepare() {
  const int code = m_host.RunPage(AlignPage::PrepForAlign);
  if (code == alignEndOk) {
    m_host.SetSessionMenuFlags(true);
    // Makes all phases outstanding before the first Tx page, so that nothing completed in an
    // earlier session counts in this one.
    m_status.Reset();
    return alignTxStart;
  }
  // Only Cancel leaves the tool. Any other code except OK ends the run and keeps the menu as it
  // is.
  if (code == alignEndCancel) {
    if (m_host.IsAlignStart())
      m_host.PostExit();
    else
      m_host.LeaveAlignmentMenu();
  }
  return alignStop;
}

int CAlignSequencer::RunRxPrepare() {
  // The first page stops the run only on Cancel, while the start page after it must end with Next.
  if (m_host.RunPage(AlignPage::PrepForRxAlign) == alignEndCancel) return alignStop;
  if (m_host.RunPage(AlignPage::RxStart) != alignEndNext) return alignStop;
  // Lets WarnPrerequisites put its question once more in this receiver run.
  m_status.ClearWarningShown();
  return alignRxFrontEndLow;
}

int CAlignSequencer::RunRxResult() {
  const AlignPage page =
      m_status.IsComplete(CAlignStatus::kRx) ? AlignPage::RxComplete : AlignPage::RxIncomplete;
  return m_host.RunPage(page) == alignEndPrev ? alignRxPrepare : alignStop;
}

int CAlignSequencer::RunTableStep(int step) {
  const StepRow* row = RowOf(step);
  if (!row) return alignStop;
  int code = 0;
  if (IsBand1Step(step)) {
    // The guard's scope closes before the next step is worked out, so the index is 1 only while
    // this page runs.
    Band1Guard band1(m_host);
    code = m_host.RunPage(row->page);
  } else {
    code = m_host.RunPage(row->page);
  }

  // Cancel and unknown codes keep this value and so end the run.
  int next = alignStop;
  switch (code) {
    case alignEndOk:
      next = row->ok;
      // The row leads to the loudspeaker page. A portable radio goes to the result instead, in
      // line with CAlignStatus, which marks Rx phase 9 done together with phase 8.
      if (step == alignRxAgc && m_host.IsPortableRadio()) next = alignRxResult;
      break;
    case alignEndPrev:
      next = row->prev;
      // A portable radio needs alignTxBias2 here: the row's alignTxBias1 would be turned into
      // alignTxPhase1 by the correction below, and Prev would show the same page again.
      if (step == alignTxPhase1) next = Portable(alignTxBias1, alignTxBias2);
      if (step == alignTxResult)
        next = m_host.GetAlignBand() == kDualBand ? alignTxPhase2Band1 : alignTxPhase2;
      break;
    case alignEndNext:
      next = row->next;
      if (step == alignTxStart || step == alignFreqStart) m_status.ClearWarningShown();
      break;
    default:
      break;
  }
  // A portable radio has no second bias page.
  if (next == alignTxBias1) next = Portable(alignTxBias1, alignTxPhase1);
  return next;
}

// Closing the session (the alignment menu stays) or the whole tool (back to the normal menu).
// The store and the session's menu flags go together whatever the answer to the save question,
// so that no command is offered for a store that is gone.
int CAlignSequencer::Close(bool tool) {
  // Cleared first, so that LastCloseWentAhead reports false when the user declines. In that case
  // the store, the menu flags and the menu also stay as they are.
  m_bClosed = false;
  const CAlignStatus::CloseAnswer answer = m_status.CheckCloseAllowed();
  if (answer == CAlignStatus::kCloseDeclined) return alignStop;
  // A quiet close still asks whether to save; it only goes without the warning about incomplete
  // alignments.
  const bool save = answer == CAlignStatus::kCloseIncomplete
                        ? m_host.AskWarningYesNo(kSavePartialQuestion)
                        : m_host.AskInfoYesNo(kSaveQuestion);
  // The save is started while the parameter store is still open.
  if (save) m_host.StartAlignmentSave();
  m_host.SetSessionMenuFlags(false);
  m_host.CloseAlignParamStore();
  if (tool) m_host.LeaveAlignmentMenu();
  m_bClosed = true;
  return alignStop;
}
