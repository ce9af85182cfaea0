#pragma once
// The completion state of the three alignments (transmitter, frequency generation, receiver)
// since the last preparation, with the rules that keep them in order: a later alignment depends
// on the earlier ones, and re-running a phase invalidates what was built on it. It asks the
// user about it when [Alignment] Messages is 1. The main frame keeps one for the program's
// lifetime and hands it to every alignment page and parameter dialog.

#include <cstdint>
#include <string>

class AlignHost;

class CAlignStatus {
 public:
  // Alignment types.
  enum Type : int { kTx = 0, kFrequency = 1, kRx = 2 };
  // Answers of CheckCloseAllowed.
  enum CloseAnswer : int { kCloseDeclined = 0, kCloseQuietly = 1, kCloseIncomplete = 2 };

  // Everything outstanding, the warning not yet shown.
  explicit CAlignStatus(AlignHost& host);

  // "Transmitter", "Frequency" or "Receiver", as the questions name the alignment of `type`.
  static const char* Name(int type);

  // All phases of all three alignments outstanding, and modified.
  void Reset();
  void ClearWarningShown() { m_warningShown = false; }

  // Complete: the type's phases all done; incomplete: all outstanding, and modified.
  void SetComplete(int type, bool complete);
  bool IsComplete(int type) const;
  // Phases are numbered from 1: Tx 1-4 (bias, phase 1, power level, phase 2), Frequency 1,
  // Rx 1-9; the dual-band radio's Rx 1-3 count as done, since it has no front-end tuning.
  // Done clears the phase (Rx 8 on a portable radio clears 9 too); not done marks this
  // and every later phase outstanding, then a Tx phase invalidates the Frequency and Rx
  // alignments and a Frequency phase the Rx alignment. Both set modified when not done; a
  // phase outside the type's range changes nothing else.
  void SetPhaseDone(int type, int phase, bool done);
  // False for a phase outside the type's range.
  bool IsPhaseDone(int type, int phase) const;
  void SetModified(bool modified) { m_modified = modified; }
  bool IsModified() const { return m_modified; }

  // The questions a phase page asks when OK is pressed; false when the user declines.
  bool CheckBeforePhase(int type, int phase);
  // Before the tool or the session is closed.
  CloseAnswer CheckCloseAllowed();
  // Before a parameter dialog stores changed values.
  bool ConfirmParameterChange(int type);

  // The steps of CheckBeforePhase and CheckCloseAllowed; each true unless the user said No.
  bool WarnPrerequisites(int type);
  bool CheckPhaseOrder(int type, int phase);
  bool WarnInvalidation(int type);
  bool WarnLaterPhases(int type, int phase);
  bool WarnIncomplete();

 private:
  static int PhaseCount(int type);
  static std::uint16_t AllPhases(int type) {
    return static_cast<std::uint16_t>((1u << PhaseCount(type)) - 1);
  }
  std::uint16_t& Outstanding(int type);
  std::uint16_t Outstanding(int type) const;
  // The outstanding phases the radio being aligned runs.
  std::uint16_t Pending(int type) const;
  bool MessagesOn() const;

  AlignHost& m_host;
  std::uint16_t m_outstanding[3] = {};
  bool m_modified = false;
  bool m_warningShown = false;
};
