/*
 * Drives the frequency alignment as a state machine with one radio request outstanding at a time.
 * RunStep sends the request of the current state, and OnReply chooses the next state from the
 * answer. In Adjust nothing is sent: the run rests there until OnTcxoStepped or OnAccept moves it
 * on. The lock tests take their successors from kLockTests, and m_bRetry carries a first failure
 * through the switch-off step back to the tuning step.
 */
#include "alignment/FreqP1Run.h"

#include <utility>

#include "alignment/AlignFrequency.h"
#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"

namespace {

constexpr std::uint8_t kSetMode = 112;
constexpr std::uint8_t kSelectTxFrequency = 36;
constexpr std::uint8_t kSelectRxFrequency = 37;
constexpr std::uint8_t kSetPower = 16;
constexpr std::uint8_t kWriteTcxo = 9;
constexpr int kTcxo = 910;
// The carrier of the test transmitter lies this far above the channel.
constexpr double kCarrierOffsetMhz = 0.00225;

// The values matter: OnReply moves on from tuning and mode requests with State() + 1, so each of
// those states must stand directly before its successor, as TuneTxF0 (8) before LockTxF0 (9).
enum State {
  EnterTestMode = 0,
  TuneTxF4 = 1,
  SetPower = 2,
  LockTxF4 = 3,
  Adjust = 4,
  WriteTcxo = 5,
  StoreTcxo = 6,
  TransmitterOffAfterAdjusting = 7,
  TuneTxF0 = 8,
  LockTxF0 = 9,
  TransmitterOffAfterTxF0 = 10,
  TuneTxF8 = 11,
  LockTxF8 = 12,
  LeaveTestMode = 13,
  TransmitterOffAfterTxF8 = 14,
  TuneRxF0 = 15,
  LockRxF0 = 16,
  RxTestOffAfterRxF0 = 17,
  TuneRxF4 = 18,
  LockRxF4 = 19,
  RxTestOffAfterRxF4 = 20,
  Finished = 23,
};

// The lock tests: the test frequency, the state after a pass and the state after a first
// failure; a second failure ends the run.
struct LockTestRow {
  int state;
  bool tx;
  int frequency;  // element of 900 (Tx) or 905 (Rx)
  int passed;
  int firstFailure;
};
// A first failure on TxF8 goes straight to the transmitter-off step and skips LeaveTestMode, so
// the repeat still runs in the mode set at the start.
constexpr LockTestRow kLockTests[] = {
    {LockTxF4, true, 4, Adjust, -1},  // before the adjustment: not repeated
    {LockTxF0, true, 0, TransmitterOffAfterTxF0, TransmitterOffAfterTxF0},
    {LockTxF8, true, 8, LeaveTestMode, TransmitterOffAfterTxF8},
    {LockRxF0, false, 0, RxTestOffAfterRxF0, RxTestOffAfterRxF0},
    {LockRxF4, false, 4, RxTestOffAfterRxF4, RxTestOffAfterRxF4},
};

const LockTestRow* LockTestOf(int state) {
  for (const LockTestRow& row : kLockTests)
    if (row.state == state) return &row;
  return nullptr;
}

// The warning of a failed lock test with the radio's detail byte (0: not locked).
std::string LockText(CAlignParamStore& store, const LockTestRow& row, int detail) {
  return LockTestFailureText(
      row.tx,
      row.tx ? store.FormatTxTestFreq(row.frequency) : store.FormatRxTestFreq(row.frequency),
      detail);
}

}  // namespace

CFreqP1Run::CFreqP1Run(AlignRunHost& host, FreqP1View& view)
    : CAlignPhaseRun(host, kHostType, view, CAlignStatus::kFrequency, 1),
      m_view(view),
      m_carrier(ChannelFrequencyText(host, AlignBand(host, "CFreqP1Dialog::OnInitDialog: "),
                                     CParamIndex(900, 4), kCarrierOffsetMhz)) {
  EnableAdjustment(false);
}

void CFreqP1Run::EnableAdjustment(bool enable) {
  m_bAdjusting = enable;
  m_view.EnableAdjustment(enable);
}

void CFreqP1Run::OnStart() {
  SetState(EnterTestMode);
  m_bRetry = m_bWriting = m_bWriteWanted = m_bAcceptWanted = false;
}

void CFreqP1Run::OnTcxoStepped(int position) {
  if (!m_bAdjusting) return;
  // The position is kept even while a write is outstanding. If 100 is being written and the user
  // steps to 101 and 102, only 102 follows.
  m_nTcxo = position;
  if (m_bWriting) {
    m_bWriteWanted = true;
    return;
  }
  m_bWriting = true;
  Next(WriteTcxo);
}

void CFreqP1Run::OnAccept() {
  if (!m_bAdjusting) return;
  // Disabled before anything else, so that no further step can change m_nTcxo between Accept and
  // the store.
  EnableAdjustment(false);
  if (m_bWriting)
    m_bAcceptWanted = true;
  else
    Next(StoreTcxo);
}

void CFreqP1Run::RunStep() {
  CAlignParamStore& store = *Host().GetAlignParamStore();
  switch (State()) {
    case EnterTestMode:
      MarkPhase(false);
      return RequestByte(kSetMode, 3);
    case TuneTxF4:
      return RequestByte(kSelectTxFrequency, 4);
    case SetPower:
      return RequestByte(kSetPower, 7);
    case LockTxF4:
    case LockTxF0:
    case LockTxF8:
      // Switching the transmitter on is itself the lock test; OnReply reads the result from the
      // first byte of the answer.
      return Request(CAlignRadioTests::kTransmitterOn);
    case Adjust:
      m_nTcxo = *static_cast<const std::uint8_t*>(store[CParamIndex(kTcxo)]);
      m_view.ShowTcxo(m_nTcxo);
      return EnableAdjustment(true);  // the user adjusts
    case WriteTcxo:
      // Cleared as the latest position is taken; a step made after this sets it again and causes
      // another write.
      m_bWriteWanted = false;
      return RequestByte(kWriteTcxo, static_cast<std::uint8_t>(m_nTcxo));
    case StoreTcxo:
      *static_cast<std::uint8_t*>(store[CParamIndex(kTcxo)]) = static_cast<std::uint8_t>(m_nTcxo);
      // The reply must find the transmitter-off state. Left in StoreTcxo, it would take the
      // default branch to state 7 and send the same request twice.
      SetState(TransmitterOffAfterAdjusting);
      [[fallthrough]];
    case TransmitterOffAfterAdjusting:
    case TransmitterOffAfterTxF0:
    case TransmitterOffAfterTxF8:
      return Request(CAlignRadioTests::kTransmitterOff);
    case TuneTxF0:
      return RequestByte(kSelectTxFrequency, 0);
    case TuneTxF8:
      return RequestByte(kSelectTxFrequency, 8);
    case LeaveTestMode:
      return RequestByte(kSetMode, 0);
    case TuneRxF0:
      return RequestByte(kSelectRxFrequency, 0);
    case LockRxF0:
    case LockRxF4:
      return Request(CAlignRadioTests::kRxTestOn);
    case RxTestOffAfterRxF0:
    case RxTestOffAfterRxF4:
      return Request(CAlignRadioTests::kRxTestOff);
    case TuneRxF4:
      return RequestByte(kSelectRxFrequency, 4);
    case Finished:
      return Complete();
    default:
      return;
  }
}

void CFreqP1Run::OnReply(int count, const std::uint8_t* data) {
  if (LockTestOf(State())) {
    if (count < 1 || !data) return Fail(prep_text::kDataNotReceived);
    // Every first byte other than 1 counts as not locked.
    return OnLockTest(data[0] == 1);
  }
  switch (State()) {
    case WriteTcxo:
      return OnTcxoWritten();
    case TransmitterOffAfterAdjusting:
      m_bRetry = false;
      return Next(TuneTxF0);
    // After a first failure the test runs again, the retry still marked.
    case TransmitterOffAfterTxF0:
      // With the retry marked, the same frequency is tuned again before its test; otherwise the
      // run goes on to the next one.
      return Next(m_bRetry ? TuneTxF0 : TuneTxF8);
    case TransmitterOffAfterTxF8:
      return Next(m_bRetry ? TuneTxF8 : TuneRxF0);
    case RxTestOffAfterRxF0:
      return Next(m_bRetry ? TuneRxF0 : TuneRxF4);
    case RxTestOffAfterRxF4:
      return Next(m_bRetry ? TuneRxF4 : Finished);
    default:
      return Next(State() + 1);  // the tuning and mode requests
  }
}

// A step held back while the write was outstanding goes out now; Accept waits until the radio
// has every step, so that 910 keeps the setting the radio was last sent.
void CFreqP1Run::OnTcxoWritten() {
  // m_bWriting stays set here, so steps made during this further write are gathered too.
  if (m_bWriteWanted) return Next(WriteTcxo);
  m_bWriting = false;
  if (std::exchange(m_bAcceptWanted, false)) Next(StoreTcxo);
}

void CFreqP1Run::OnLockTest(bool locked) {
  const LockTestRow& test = *LockTestOf(State());
  if (locked) {
    // Clearing the mark lets the switch-off step move forward and gives the next test a retry of
    // its own.
    m_bRetry = false;
    return Next(test.passed);
  }
  // TxF4 has no successor for a failure (-1), so its first failure already ends the run.
  if (test.firstFailure < 0 || m_bRetry)
    return Fail(LockText(*Host().GetAlignParamStore(), test, 0));
  m_bRetry = true;
  Next(test.firstFailure);
}

int CFreqP1Run::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  const LockTestRow* test = LockTestOf(State());
  if (!test || !IsRunning()) return 0;
  // The detail is the second byte; -1 stands for a reply too short to hold one and leads to the
  // unrecognised-failure text.
  const int detail = count >= 2 ? data[1] : -1;
  // Only 0 takes the path with a retry; any other detail ends the run at once.
  if (detail == 0)
    OnLockTest(false);
  else
    Fail(LockText(*Host().GetAlignParamStore(), *test, detail));
  return 1;
}

void CFreqP1Run::OnPhaseAborted() {
  EnableAdjustment(false);
  // Dropping the waiting step and Accept keeps them from acting in a later run.
  m_bWriting = m_bWriteWanted = m_bAcceptWanted = false;
}
