/*
 * Walks the frequencies and power levels as a state machine: a step sends one request and OnReply
 * picks the next state, while ShowLevel sends nothing and waits for the user. A combination passes
 * TuneFrequency, SetPower and ShowLevel, optionally TransmitterOn and WriteDriveLevel, then
 * AcceptLevel, which records it in the matrix in memory. The parameter store is written at Finish,
 * after WriteMatrix and LeavePowerMode. Cancel and a lost link steer this path through
 * m_bCancelled, m_bStoreOnCancel and m_bStoreOnly.
 */
#include "alignment/TxPowerLevelRun.h"

#include <algorithm>
#include <utility>

#include "alignment/AlignFrequency.h"
#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr std::uint8_t kSetMode = 112;
constexpr std::uint8_t kWriteMatrix = 17;
constexpr std::uint8_t kSelectTxFrequency = 36;
constexpr std::uint8_t kSetPower = 16;
constexpr std::uint8_t kWriteDriveLevel = 15;
constexpr int kPhase = 3;
constexpr int kHighestPower = 7;
constexpr int kFrequencies = 7;
constexpr int kMaxGain = 127;

enum State {
  SelectBand = 0,
  EnterPowerMode = 1,
  WriteMatrix = 3,
  TuneFrequency = 4,
  LeavePowerMode = 5,
  SetPower = 6,
  ShowLevel = 7,
  TransmitterOn = 8,
  WriteDriveLevel = 9,
  AcceptLevel = 10,
  TransmitterOff = 11,
  Finish = 12,
};

constexpr char kStoreQuestion[] =
    "All Baseband Drive Levels have not been stored to the radio.\nDo you wish to store them now ?";
constexpr char kUnlocked[] =
    "The Tx synthesizer lock status was found to be unlocked. The current process will "
    "terminate.";

// The lowest power level aligned, from character 10 of the radio's hardware code.
int LowestPowerLevel(const std::string& hardwareCode) {
  // Index 9 is character 10. A code that is too short, or any character other than '2' or '3',
  // gives 4.
  const char level = hardwareCode.size() > 9 ? hardwareCode[9] : '\0';
  return level == '2' ? 2 : level == '3' ? 3 : 4;
}

}  // namespace

// m_nParameter must be set before m_matrix, which is loaded with it; the order of declaration in
// the class ensures this.
CTxPowerLevelRun::CTxPowerLevelRun(AlignRunHost& host, TxPowerLevelView& view)
    : CAlignPhaseRun(host, kHostType, view, CAlignStatus::kTx, kPhase),
      m_view(view),
      m_nParameter(TxMatrixParameter(host.GetAlignBandIndex())),
      m_matrix(TxMatrix::Load(*host.GetAlignParamStore(), m_nParameter)),
      m_band(AlignBand(host, "CTxP1PowerLevelDialog::OnInitDialog: ")),
      m_nLowest(LowestPowerLevel(host.GetHardwareCode())) {
  EnableControls(0);
}

TxMatrix::Cell& CTxPowerLevelRun::Current() {
  // Rows run from the highest power down and columns by frequency: power 7 at frequency 1 is At(0,
  // 0), power 3 at frequency 7 is At(4, 6). Rows below m_nLowest are not visited and keep their
  // loaded values.
  return m_matrix.At(kHighestPower - m_nPower, m_nFrequency - 1);
}

void CTxPowerLevelRun::EnableControls(unsigned controls) {
  // Kept beside the view's own state so that OnDriveStepped can drop a step that arrives while a
  // request is outstanding.
  m_bSpinActs = (controls & TxPowerLevelView::kSpin) != 0;
  m_view.EnableControls(controls);
}

// A dual-band radio is told the band first.
int CTxPowerLevelRun::FirstState() const {
  return Host().GetAlignBand() == "XB" ? SelectBand : EnterPowerMode;
}

void CTxPowerLevelRun::OnStart() {
  // The power and frequency are left alone here, so a run started after a cut-off goes on from the
  // combination shown.
  m_bAllAccepted = m_bCancelled = m_bStoreOnCancel = m_bStoreOnly = false;
  SetState(FirstState());
}

void CTxPowerLevelRun::RunStep() {
  EnableControls(0);
  RunState();
}

void CTxPowerLevelRun::RunState() {
  switch (State()) {
    case SelectBand:
      return RequestSelectBand();
    case EnterPowerMode:
      MarkPhase(false);
      return RequestByte(kSetMode, 4);
    case WriteMatrix: {
      const auto bytes = m_matrix.ToBytes();
      return RequestData(kWriteMatrix, {bytes.begin(), bytes.end()});
    }
    case TuneFrequency:
      m_view.ShowCalibrationFrequency(
          ChannelFrequencyText(Host(), m_band, CParamIndex(900, m_nFrequency), 0.0));
      return RequestByte(kSelectTxFrequency, static_cast<std::uint8_t>(m_nFrequency));
    case LeavePowerMode:
      return RequestByte(kSetMode, 0);
    case SetPower:
      // The level falls by 5 per step: power 7 shows 15 and power 4 shows 30. Power 3 would show
      // 35, but a portable radio shows 34.
      m_view.ShowPowerLevel(Host().IsPortableRadio() && m_nPower == 3 ? 34 : 50 - 5 * m_nPower);
      return RequestByte(kSetPower, static_cast<std::uint8_t>(m_nPower));
    case ShowLevel:
      return ShowCombination();
    case TransmitterOn:
      return Request(CAlignRadioTests::kTransmitterOn);
    case WriteDriveLevel:
      return RequestBytes(kWriteDriveLevel, m_nQ, m_nI);
    case AcceptLevel:
      Current() = {m_nQ, m_nI};
      // Must come before StateAfterTransmitter, which reads the m_bAllAccepted that Advance may
      // set.
      Advance();
      SetState(Host().RadioTests().IsTransmitterOn() ? TransmitterOff : StateAfterTransmitter());
      // Runs the chosen state within the same step, since accepting a level sends no request whose
      // reply could lead on. The transmitter may be off here, because Accept also acts before
      // Enable Tx.
      return RunState();
    case TransmitterOff:
      return Request(CAlignRadioTests::kTransmitterOff);
    case Finish:
      // After the last combination, or Cancel with Yes, the matrix has already been written to the
      // radio. Cancel with No came here past WriteMatrix, so the store stays as it was.
      if (!m_bCancelled || m_bStoreOnCancel) {
        m_matrix.Store(*Host().GetAlignParamStore(), m_nParameter);
        return Complete();
      }
      Host().ShowMessage(AlignRunHost::MessageKind::Info,
                         Host().IsPortableRadio() ? "Tx Alignment - Phase 2 was unsuccessful."
                                                  : "Tx Alignment - Phase 3 was unsuccessful.");
      EndRun();
      return ResetPage();
    default:
      return;
  }
}

int CTxPowerLevelRun::StateAfterTransmitter() const {
  // Cancel is tested first, so it overrides the walk through the combinations. With No, the radio
  // still has to leave the power mode before the run ends.
  if (m_bCancelled) return m_bStoreOnCancel ? WriteMatrix : LeavePowerMode;
  return m_bAllAccepted ? WriteMatrix : TuneFrequency;
}

// The combination's drive level, at most 127 each, with the spin range that keeps both I and Q
// within 0 to 127 as they step together.
void CTxPowerLevelRun::ShowCombination() {
  // A reference, so the limit is written into the matrix itself: a loaded 200 becomes 127 even if
  // this combination is never accepted.
  TxMatrix::Cell& cell = Current();
  cell.i = static_cast<std::uint8_t>(std::min<int>(cell.i, kMaxGain));
  cell.q = static_cast<std::uint8_t>(std::min<int>(cell.q, kMaxGain));
  m_nI = cell.i;
  m_nQ = cell.q;
  m_view.ShowDriveLevel(m_nI, m_nQ);
  // The range is for I. With I 100 and Q 90 it is 10 to 127, as Q reaches 0 at I 10; with I 90 and
  // Q 100 it is 0 to 117, as Q reaches 127 at I 117.
  m_view.SetDriveRange(cell.i > cell.q ? cell.i - cell.q : 0,
                       cell.i <= cell.q ? kMaxGain - (cell.q - cell.i) : kMaxGain, cell.i);
  m_view.ShowLastCombination(m_nFrequency == kFrequencies && m_nPower == m_nLowest);
  EnableControls(TxPowerLevelView::kEnableTx | TxPowerLevelView::kAccept |
                 TxPowerLevelView::kCancel);
}

void CTxPowerLevelRun::Advance() {
  // With a lowest level of 3, frequency 1 takes powers 7, 6, 5, 4, 3, then frequency 2 starts at 7
  // again. After power 3 at frequency 7 the position stays and the flag is set.
  if (m_nPower > m_nLowest) {
    --m_nPower;
  } else if (m_nFrequency < kFrequencies) {
    ++m_nFrequency;
    m_nPower = kHighestPower;
  } else {
    m_bAllAccepted = true;
  }
}

void CTxPowerLevelRun::OnEnableTx() {
  if (!IsRunning()) return;
  EnableControls(0);
  Next(TransmitterOn);
}

void CTxPowerLevelRun::OnAcceptLevel() {
  if (!IsRunning()) return;
  EnableControls(0);
  Next(AcceptLevel);
}

// One step moves I and Q together, keeping their difference.
void CTxPowerLevelRun::OnDriveStepped(int position) {
  if (!m_bSpinActs) return;
  // Computed as int, so it may be negative. From I 90 and Q 100, position 95 gives Q 105. Beyond
  // the spin range the clamp on Q would change the difference, and later steps would keep the
  // changed one.
  const int difference = m_nQ - m_nI;
  m_nI = static_cast<std::uint8_t>(std::clamp(position, 0, kMaxGain));
  m_nQ = static_cast<std::uint8_t>(std::clamp(m_nI + difference, 0, kMaxGain));
  m_view.ShowDriveLevel(m_nI, m_nQ);
  EnableControls(0);  // one drive-level write at a time
  Next(WriteDriveLevel);
}

void CTxPowerLevelRun::OnCancel() {
  if (!IsRunning()) return;
  EnableControls(0);
  m_bCancelled = true;
  // The link can be lost while the question is open; this flag makes TellCutOff note the loss
  // instead of showing a second message over the question.
  m_bAsking = true;
  m_bStoreOnCancel = Host().AskYesNo(kStoreQuestion);
  m_bAsking = false;
  // Reading the flag also clears it, so a cut-off in a later run is not mistaken for this one.
  // Without a cut-off the run is still alive and ends through its normal states.
  if (!std::exchange(m_bCutWhileAsking, false))
    return Next(Host().RadioTests().IsTransmitterOn() ? TransmitterOff : StateAfterTransmitter());
  // The link was lost while the question was open, and the run has ended: Yes stores the levels
  // once a radio is connected again (it waits behind a switch-off under way); otherwise the
  // user is told what was not stored.
  if (m_bStoreOnCancel && Host().GetLinkState() >= radio::LINK_IDLE) return StoreAfterCutOff();
  CAlignPhaseRun::TellCutOff();
}

void CTxPowerLevelRun::TellCutOff() {
  if (m_bAsking)
    m_bCutWhileAsking = true;
  else
    CAlignPhaseRun::TellCutOff();
}

void CTxPowerLevelRun::StoreAfterCutOff() {
  // Makes OnReply go from EnterPowerMode straight to WriteMatrix. The two cancel flags are still
  // set from the question, so the run then passes LeavePowerMode and stores at Finish.
  m_bStoreOnly = true;
  PhaseView().EnableWizardButtons(false);
  SetState(FirstState());
  BeginRun();
  PostStep();
}

session::StepCutOff CTxPowerLevelRun::CutOff() const {
  return {"the baseband drive levels were being aligned",
          "The drive levels accepted on this page were not stored, and the radio may not hold "
          "them.\nPress OK to go on from the combination shown; the levels are stored at the "
          "last combination, or with Cancel."};
}

void CTxPowerLevelRun::OnReply(int count, const std::uint8_t* data) {
  switch (State()) {
    case SelectBand:
      return Next(EnterPowerMode);
    case EnterPowerMode:
      return Next(m_bStoreOnly ? WriteMatrix : TuneFrequency);
    case WriteMatrix:
      return Next(LeavePowerMode);
    case TuneFrequency:
      return Next(SetPower);
    case LeavePowerMode:
      return Next(Finish);
    case SetPower:
      return Next(ShowLevel);
    case TransmitterOn:
      // Without a lock the page ends; the transmitter is switched off first.
      if (count < 1 || !data) {
        Warn(prep_text::kDataNotReceived);
        return FinishRun(alignEndCancel);
      }
      // A first byte of 1 means locked. The page then gets the same controls as after a
      // drive-level write: the spin now acts, and Enable Tx does not, as the transmitter is
      // already on.
      if (data[0] != 1) {
        Warn(kUnlocked);
        return FinishRun(alignEndCancel);
      }
      [[fallthrough]];
    case WriteDriveLevel:
      return EnableControls(TxPowerLevelView::kSpin | TxPowerLevelView::kAccept |
                            TxPowerLevelView::kCancel);
    case TransmitterOff:
      return Next(StateAfterTransmitter());
    default:
      return;
  }
}

int CTxPowerLevelRun::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  // Other states, or a failure after the run has ended, return 0 with nothing done here.
  if (State() != TransmitterOn || !IsRunning()) return 0;
  const std::string frequency =
      Host().GetAlignParamStore()->FormatTxTestFreq(m_nFrequency, Host().GetAlignBandIndex());
  // The second byte is read only if the reply has one; -1 stands for its absence.
  Fail(LockTestFailureText(true, frequency, count >= 2 ? data[1] : -1));
  return 1;
}

void CTxPowerLevelRun::OnPhaseAborted() { EnableControls(0); }

void CTxPowerLevelRun::ResetPage() {
  EnableControls(0);
  PhaseView().EnableWizardButtons(true);
  // Back to the first combination, because OnStart does not set the position.
  m_nPower = kHighestPower;
  m_nFrequency = 1;
  m_view.ClearCombination();
}
