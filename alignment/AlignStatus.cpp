/*
 * Records which phases of the three alignments are still to be done and asks the user before an
 * action that breaks their order or discards results. Each alignment has a 16-bit mask in which
 * bit phase - 1 is set while that phase is outstanding, so a mask of zero means complete.
 * Questions about completion go through Pending, which leaves out the phases a dual-band radio
 * does not run. The Warn and Check methods only read the masks; SetPhaseDone, SetComplete and
 * Reset change them.
 */
#include "alignment/AlignStatus.h"

#include "alignment/AlignHost.h"

namespace {

constexpr const char* kNames[3] = {"Transmitter", "Frequency", "Receiver"};
// Used both as the phase number 8 and as the bit position of phase 9, since phase n has bit n - 1.
constexpr int kPortableLastRxPhase = 8;
constexpr char kDualBand[] = "XB";
// The front-end tuning phases 1 to 3, which the dual-band radio has no use for.
constexpr std::uint16_t kFrontEndPhases = 0x7;

}  // namespace

CAlignStatus::CAlignStatus(AlignHost& host) : m_host(host) {
  Reset();
  m_warningShown = false;
}

const char* CAlignStatus::Name(int type) {
  PhaseCount(type);  // throws for a type that is none
  return kNames[type];
}

// Doubles as the range check for kNames and m_outstanding: it throws before a wrong type can be
// used as an index.
int CAlignStatus::PhaseCount(int type) {
  switch (type) {
    case kTx:
      return 4;
    case kFrequency:
      return 1;
    case kRx:
      return 9;
    default:
      throw std::string("CAlignStatus: Invalid alignment type");
  }
}

std::uint16_t& CAlignStatus::Outstanding(int type) {
  PhaseCount(type);
  return m_outstanding[type];
}

std::uint16_t CAlignStatus::Outstanding(int type) const {
  PhaseCount(type);
  return m_outstanding[type];
}

bool CAlignStatus::MessagesOn() const { return m_host.GetAlignmentMessages() == 1; }

// Leaves m_warningShown alone, which is why the constructor sets it separately.
void CAlignStatus::Reset() {
  for (int type : {kTx, kFrequency, kRx}) m_outstanding[type] = AllPhases(type);
  m_modified = true;
}

void CAlignStatus::SetComplete(int type, bool complete) {
  if (complete) {
    // Completing an alignment does not touch m_modified; only the way back to outstanding sets it.
    Outstanding(type) = 0;
    return;
  }
  Outstanding(type) = AllPhases(type);
  m_modified = true;
}

bool CAlignStatus::IsComplete(int type) const { return Pending(type) == 0; }

// The dual-band radio never runs the front-end tuning phases: they count as done, or its
// receiver alignment could never complete.
std::uint16_t CAlignStatus::Pending(int type) const {
  const bool dualBand = type == kRx && m_host.GetAlignBand() == kDualBand;
  // With all nine Rx phases outstanding the mask is 0x1FF, and a dual-band radio is left with
  // 0x1F8, phases 4 to 9.
  return static_cast<std::uint16_t>(Outstanding(type) & ~(dualBand ? kFrontEndPhases : 0));
}

void CAlignStatus::SetPhaseDone(int type, int phase, bool done) {
  std::uint16_t& outstanding = Outstanding(type);
  const bool inRange = phase >= 1 && phase <= PhaseCount(type);
  if (done) {
    if (!inRange) return;
    // Phase 3 has bit 2, so this clears 0x4 and keeps the other phases as they are.
    outstanding &= static_cast<std::uint16_t>(~(1u << (phase - 1)));
    // A portable radio has no loudspeaker phase 9: it is done with phase 8.
    if (type == kRx && phase == kPortableLastRxPhase && m_host.IsPortableRadio())
      outstanding &= static_cast<std::uint16_t>(~(1u << kPortableLastRxPhase));
    return;
  }
  m_modified = true;
  if (!inRange) return;
  // Sets this phase and those after it. For Tx phase 3 the bits below are 0x3, so 0xF without them
  // gives 0xC, phases 3 and 4; earlier phases keep their state.
  outstanding |= static_cast<std::uint16_t>(AllPhases(type) & ~((1u << (phase - 1)) - 1));
  // SetComplete does not carry on to dependent alignments, so a Tx phase has to reset both of the
  // others here.
  if (type == kTx) {
    SetComplete(kFrequency, false);
    SetComplete(kRx, false);
  } else if (type == kFrequency) {
    SetComplete(kRx, false);
  }
}

bool CAlignStatus::IsPhaseDone(int type, int phase) const {
  if (phase < 1 || phase > PhaseCount(type)) return false;
  return (Pending(type) & (1u << (phase - 1))) == 0;
}

// The questions come in this order and the first No ends them, so the user is not asked about
// consequences of a phase already declined.
bool CAlignStatus::CheckBeforePhase(int type, int phase) {
  if (!MessagesOn()) return true;
  return WarnPrerequisites(type) && CheckPhaseOrder(type, phase) && WarnInvalidation(type) &&
         WarnLaterPhases(type, phase);
}

bool CAlignStatus::WarnPrerequisites(int type) {
  if (m_warningShown) return true;
  constexpr char kContinue[] =
      " should be completed before this alignment.\nContinue current alignment?";
  std::string text;
  const bool txDone = IsComplete(kTx);
  const bool frequencyDone = IsComplete(kFrequency);
  if (type == kFrequency && !txDone) text = std::string("Transmitter Alignment") + kContinue;
  if (type == kRx) {
    if (!txDone && !frequencyDone)
      text = std::string("Transmitter and Frequency Alignments") + kContinue;
    else if (!txDone)
      text = std::string("Transmitter Alignment") + kContinue;
    else if (!frequencyDone)
      text = std::string("Frequency Alignment") + kContinue;
  }
  if (text.empty()) return true;
  // Set before the answer is known, so the question is put once, whatever the user says, until
  // ClearWarningShown is called.
  m_warningShown = true;
  return m_host.AskWarningYesNo(text);
}

bool CAlignStatus::CheckPhaseOrder(int type, int phase) {
  const bool portable = m_host.IsPortableRadio();
  // Asks only about the first outstanding phase found. On a radio that is not portable, Tx phase 4
  // with 2 and 3 outstanding gives one question, which names phase 2.
  for (int earlier = portable ? 1 : 2; earlier < phase; ++earlier) {
    if (IsPhaseDone(type, earlier)) continue;
    // The question names a portable radio's Tx phase one lower.
    const int shownPhase = type == kTx && portable ? phase - 1 : phase;
    return m_host.AskWarningYesNo("This alignment process should be performed from phase " +
                                  std::to_string(earlier) + " onwards. \nContinue phase " +
                                  std::to_string(shownPhase) + "?");
  }
  return true;
}

// Follows the dependencies that SetPhaseDone applies: Tx affects Frequency and Rx, Frequency
// affects Rx, and Rx affects neither. Only alignments that are complete now are named, and with
// none there is no question.
bool CAlignStatus::WarnInvalidation(int type) {
  bool frequencyComplete = false;
  bool rxComplete = false;
  if (type == kTx) {
    frequencyComplete = IsComplete(kFrequency);
    rxComplete = IsComplete(kRx);
  } else if (type == kFrequency) {
    rxComplete = IsComplete(kRx);
  }
  const char* invalidated = frequencyComplete && rxComplete ? "Frequency and Receiver Alignments"
                            : frequencyComplete             ? "Frequency Alignment"
                            : rxComplete                    ? "Receiver Alignment"
                                                            : nullptr;
  if (!invalidated) return true;
  return m_host.AskWarningYesNo(std::string("If this phase is executed, the ") + invalidated +
                                " shall be invalidated.\nContinue?");
}

bool CAlignStatus::WarnLaterPhases(int type, int phase) {
  // One question covers all later phases, so the first one found done decides and the loop goes no
  // further.
  for (int later = phase + 1; later <= PhaseCount(type); ++later)
    if (IsPhaseDone(type, later))
      return m_host.AskWarningYesNo(
          "If this phase is executed, all proceeding phases in\tthis alignment process shall "
          "become invalid.\nContinue?");
  return true;
}

CAlignStatus::CloseAnswer CAlignStatus::CheckCloseAllowed() {
  // No warning is due when messages are off, when nothing was modified, or when all three
  // alignments are complete. The caller still has its own question about saving.
  if (!MessagesOn() || !m_modified) return kCloseQuietly;
  if (IsComplete(kTx) && IsComplete(kFrequency) && IsComplete(kRx)) return kCloseQuietly;
  return WarnIncomplete() ? kCloseIncomplete : kCloseDeclined;
}

bool CAlignStatus::WarnIncomplete() {
  std::string names;
  int count = 0;
  // Goes from last to first so that each name can be put in front. With all three incomplete the
  // text grows from "Receiver" to "Frequency and Receiver" to "Transmitter, Frequency and
  // Receiver".
  for (int type : {kRx, kFrequency, kTx}) {
    if (IsComplete(type)) continue;
    // Built from the last name backwards: " and " before the last, ", " before the others.
    names = kNames[type] + (count == 0 ? "" : (count == 1 ? " and " : ", ") + names);
    ++count;
  }
  if (count == 0) return true;
  return m_host.AskWarningYesNo(
      names + " Alignment(s) should be completed before closing this Alignment.\nContinue close?");
}

// Only asks: the masks stay unchanged, and marking the alignments outstanding is left to the
// caller.
bool CAlignStatus::ConfirmParameterChange(int type) {
  if (!MessagesOn()) return true;
  const char* alignments = type == kTx ? "Transmitter, Frequency and Receiver alignments. "
                                       : "Frequency and Receiver alignments. ";
  return m_host.AskWarningYesNo(std::string("Changing these parameters will invalidate ") +
                                alignments + "Continue?");
}
