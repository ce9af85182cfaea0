/*
 * Puts a dialog's values into the session's store and then into the radio, one request at a time.
 * OnOk copies the working copy, builds m_writes and posts the first step; OnStep sends the write
 * at m_nWrite, and OnReply moves that index on and posts the next step until the index passes the
 * end. Since only a reply moves the index on, after an abort it still names the write in doubt,
 * and CutOff lists from there.
 */
#include "alignment/AlignParamRun.h"

#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/AlignTempStore.h"
#include "model/RulesError.h"

namespace {

std::unique_ptr<CAlignTempStore> MakeWorkingCopy(AlignRunHost& host,
                                                 const CAlignParamRun::Plan& plan) {
  const std::string failure =
      std::string(plan.dialogClass) + "(): Could not create temporary storage.";
  CAlignParamStore* session = host.GetAlignParamStore();
  if (!session) throw failure;
  std::unique_ptr<CAlignTempStore> copy;
  try {
    copy = host.CreateWorkingCopy(plan.parameters);
  } catch (const CRulesError&) {
    throw failure;
  }
  copy->CopyFromStore(*session);
  return copy;
}

}  // namespace

// The base reads hostType before plan is moved from. m_plan must stay declared ahead of
// m_workingCopy, which is built from it.
CAlignParamRun::CAlignParamRun(AlignRunHost& host, AlignParamView& view, Plan plan)
    : CAlignRun(host, plan.hostType, &view),
      m_plan(std::move(plan)),
      m_view(view),
      m_workingCopy(MakeWorkingCopy(host, m_plan)) {}

// Defined here because the header only declares CAlignTempStore, and unique_ptr needs the full
// type to delete it.
CAlignParamRun::~CAlignParamRun() = default;

void CAlignParamRun::OnOk() {
  if (m_plan.alignType != kNoAlignment && !Host().Status().ConfirmParameterChange(m_plan.alignType))
    return;
  // The session may have ended while the question was open.
  CAlignParamStore* store = Host().GetAlignParamStore();
  if (!store) return;
  m_workingCopy->CopyToStore(*store);
  // Rebuilt on each OK, so pressing it after a failure starts again from the first write.
  m_writes.clear();
  for (const ParamWrite& write : m_plan.writes)
    if (!write.mobileOnly || !Host().IsPortableRadio()) m_writes.push_back(write);
  m_nWrite = 0;
  m_view.EnableButtons(false);
  BeginRun();
  PostStep();
}

// Changing an alignment's parameters invalidates what the question before named: the
// transmitter's all three alignments, the others' the frequency generation and the receiver
// (the receiver's calibration frequencies are the frequency generation's too).
void CAlignParamRun::InvalidateAlignments() {
  if (m_plan.alignType == kNoAlignment) return;
  // For kTx the loop clears all three; for kFrequency or kRx it leaves kTx alone. It relies on the
  // constants running in the order kTx, kFrequency, kRx.
  const int first =
      m_plan.alignType == CAlignStatus::kTx ? CAlignStatus::kTx : CAlignStatus::kFrequency;
  for (int type = first; type <= CAlignStatus::kRx; ++type)
    Host().Status().SetComplete(type, false);
}

void CAlignParamRun::OnStep() {
  // Tested before the link, so a line lost after the last reply does not turn a finished sequence
  // into a failure.
  if (m_nWrite >= m_writes.size()) return FinishRun(alignEndOk);
  if (!IsLinkReady()) {
    Host().ShowMessage(AlignRunHost::MessageKind::Critical, prep_text::kCannotCommunicate);
    EndRun();
    m_view.EnableButtons(true);
    return;
  }
  // Done only when the first request is about to go: a link already down leaves the completion
  // state as it was.
  if (m_nWrite == 0) InvalidateAlignments();
  const ParamWrite& write = m_writes[m_nWrite];
  RequestParameterWrite(write.request, write.parameter);
}

void CAlignParamRun::OnReply(int, const std::uint8_t*) {
  ++m_nWrite;
  PostStep();
}

void CAlignParamRun::OnRunAborted() { m_view.EnableButtons(true); }

// The write under way may or may not have reached the radio; those after it were not sent.
session::StepCutOff CAlignParamRun::CutOff() const {
  // With the Tx plan cut off at index 1, 900 has been answered and only 922 is named. Once all
  // writes are answered there is nothing to report.
  CAlignParamStore* store = Host().GetAlignParamStore();
  if (!store || m_nWrite >= m_writes.size()) return {};
  std::vector<std::string> names;
  for (std::size_t write = m_nWrite; write < m_writes.size(); ++write)
    names.push_back(store->ParameterName(m_writes[write].parameter));
  return {std::string(m_plan.written) + " were being written",
          "These values were not written to the radio, or may not have been: " +
              session::JoinNames(names) +
              ".\nThe session keeps them: press OK to write them again."};
}
