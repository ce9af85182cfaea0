#pragma once
// The run of an alignment parameter dialog (Tx, Frequency, Rx, Misc): it owns the dialog's
// working copy and, on OK, the store-to-radio sequence. OK asks the completion state's question
// when the dialog's changes invalidate an alignment, copies the working copy into the session's
// store and writes the dialog's parameters into the radio, one request per state; the
// alignments built on them become incomplete as the first request goes out.
//
// A failure (a refusal, a busy radio given up, a request that got no reply, the line lost) leaves
// the new values in the session's store and OK and Cancel enabled, so that OK repeats the whole
// sequence. A sequence cut off by the link names the values the radio was not sent, or may not
// have taken; nothing is sent again by itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "alignment/AlignRun.h"

class CAlignTempStore;

// The dialog that shows the run: its OK and Cancel buttons.
class AlignParamView : public virtual AlignRunView {
 public:
  // OK and Cancel together.
  virtual void EnableButtons(bool enable) = 0;
};

class CAlignParamRun final : public CAlignRun {
 public:
  // One request of the sequence: parameter `parameter` of the session's store, written with
  // `request`. A mobile-only write is not sent to a portable radio, which has no such setting.
  struct ParamWrite {
    std::uint8_t request;
    int parameter;
    bool mobileOnly = false;
  };
  // What a dialog edits and writes.
  struct Plan {
    const char* dialogClass;  // names the dialog in its thrown texts
    const char* written;      // what it writes, as the user is told: "the Rx alignment parameters"
    int hostType;
    std::vector<int> parameters;  // the working copy's parameter set
    int alignType;                // the CAlignStatus type its changes invalidate, or kNoAlignment
    std::vector<ParamWrite> writes;
  };
  static constexpr int kNoAlignment = -1;

  // Builds the working copy from the session's store. Throws "<dialog class>(): Could not
  // create temporary storage." when the session has no store or the alignment rule file cannot
  // be read.
  CAlignParamRun(AlignRunHost& host, AlignParamView& view, Plan plan);
  ~CAlignParamRun() override;

  CAlignTempStore& WorkingCopy() const { return *m_workingCopy; }

  // OK, once the page's values have passed their check: asks the question (No changes
  // nothing), then stores the working copy and starts writing it into the radio.
  void OnOk();

 private:
  void OnStep() override;
  void OnReply(int count, const std::uint8_t* data) override;
  void OnRunAborted() override;
  session::StepCutOff CutOff() const override;
  // The dialog's alignment and those built on it become incomplete.
  void InvalidateAlignments();

  Plan m_plan;
  AlignParamView& m_view;
  std::unique_ptr<CAlignTempStore> m_workingCopy;
  // The writes of the run under way: the plan's that this radio takes.
  std::vector<ParamWrite> m_writes;
  std::size_t m_nWrite = 0;  // the write whose request goes out next
};
