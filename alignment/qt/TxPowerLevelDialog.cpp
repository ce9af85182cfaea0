#include "alignment/qt/TxPowerLevelDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/TxFrequencyText.h"
#include "alignment/qt/TxPhaseCaption.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/QmvDoc.h"

namespace {

constexpr std::uint8_t kSetMode = 112;
constexpr std::uint8_t kWriteMatrix = 17;
constexpr std::uint8_t kSelectTxFrequency = 36;
constexpr std::uint8_t kSetPower = 16;
constexpr std::uint8_t kWriteDriveLevel = 15;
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
int LowestPowerLevel(CMainFrame& frame) {
  const CQmvDoc* doc = frame.GetDocument();
  const std::string code = doc ? const_cast<CQmvDoc*>(doc)->GetHardwareCode() : std::string();
  const char level = code.size() > 9 ? code[9] : '\0';
  return level == '2' ? 2 : level == '3' ? 3 : 4;
}

}  // namespace

CTxPowerLevelDialog::CTxPowerLevelDialog(CAlignmentTool& tool)
    : CAlignPhasePage(
          tool, kHostType,
          QString::fromStdString(TxPhaseCaption(tool, 3, 4, " (Repeated for band 1)")),
          {"WARNING: Do not enable the radio's transmitter for more than 1 in every 4 minutes.",
           "To continue:", "Click the OK button.", "For each Frequency and Power Combination:",
           "Enable the Transmitter.",
           "Adjust the baseband drive level until the transmitter power meter displays the "
           "power level below.",
           "Click the Accept Level button."}),
      m_nParameter(TxMatrixParameter(tool.Frame().AlignmentValues().GetAlignBandIndex())),
      m_matrix(TxMatrix::Load(*tool.GetAlignParamStore(), m_nParameter)),
      m_nLowest(LowestPowerLevel(tool.Frame())),
      m_dBandBase(AlignBandBase(tool, *tool.GetAlignParamStore(),
                                "CTxP1PowerLevelDialog::OnInitDialog: ")),
      m_enableTx(new QPushButton(tr("Enable Tx"), this)),
      m_accept(new QPushButton(tr("Accept Level"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)),
      m_spin(new QSpinBox(this)),
      m_frequency(new QLineEdit(this)),
      m_power(new QLineEdit(this)),
      m_iEdit(new QLineEdit(this)),
      m_qEdit(new QLineEdit(this)) {
  auto* combination = new QGroupBox(tr("Frequency and Power Combination"), this);
  auto* combinationForm = new QFormLayout(combination);
  combinationForm->addRow(tr("Calibration Freq. (MHz)"), m_frequency);
  combinationForm->addRow(QString::fromUtf8("Power Level (\u00b10.1 dBm)"), m_power);
  auto* drive = new QGroupBox(tr("Baseband Drive Level"), this);
  auto* driveForm = new QFormLayout(drive);
  driveForm->addRow("I", m_iEdit);
  driveForm->addRow("Q", m_qEdit);
  driveForm->addRow(m_spin);
  for (QLineEdit* edit : {m_frequency, m_power, m_iEdit, m_qEdit}) edit->setReadOnly(true);
  auto* groups = new QHBoxLayout;
  groups->addWidget(combination);
  groups->addWidget(drive);
  Controls()->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_enableTx, m_accept, m_cancel}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  Controls()->addLayout(buttons);
  m_spin->setAccelerated(true);
  StepWithPlusMinus(m_spin);
  connect(m_spin, &QSpinBox::valueChanged, this, &CTxPowerLevelDialog::OnSpinChanged);
  connect(m_enableTx, &QPushButton::clicked, this, &CTxPowerLevelDialog::OnEnableTx);
  connect(m_accept, &QPushButton::clicked, this, &CTxPowerLevelDialog::OnAcceptLevel);
  connect(m_cancel, &QPushButton::clicked, this, &CTxPowerLevelDialog::OnCancel);
  EnableControls(false);
}

TxMatrix::Cell& CTxPowerLevelDialog::Current() {
  return m_matrix.At(kHighestPower - m_nPower, m_nFrequency - 1);
}

void CTxPowerLevelDialog::EnableControls(bool enable) {
  for (QWidget* control : {static_cast<QWidget*>(m_enableTx), static_cast<QWidget*>(m_accept),
                           static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_spin)})
    control->setEnabled(enable);
}

void CTxPowerLevelDialog::OnOk() {
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kTx, 3)) return;
  m_bAllAccepted = m_bCancelled = m_bStoreOnCancel = false;
  m_nState = Tool().GetAlignBand() == "XB" ? SelectBand : EnterPowerMode;
  StartRun();
}

void CTxPowerLevelDialog::Next(int state) {
  m_nState = state;
  PostCommsControl();
}

void CTxPowerLevelDialog::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  EnableControls(false);
  RunState();
}

void CTxPowerLevelDialog::RunState() {
  CAlignParamStore& store = *Tool().GetAlignParamStore();
  switch (m_nState) {
    case SelectBand:
      return SendSelectBand();
    case EnterPowerMode:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 3, false);
      return SetLinkState(SendCommandByte(kSetMode, 4));
    case WriteMatrix: {
      const auto bytes = m_matrix.ToBytes();
      return SetLinkState(SendRequest(kWriteMatrix, TxMatrix::kBytes, bytes.data()));
    }
    case TuneFrequency:
      m_frequency->setText(
          QString::fromStdString(TxFrequencyText(store, m_dBandBase, m_nFrequency, 0.0)));
      return SetLinkState(
          SendCommandByte(kSelectTxFrequency, static_cast<std::uint8_t>(m_nFrequency)));
    case LeavePowerMode:
      return SetLinkState(SendCommandByte(kSetMode, 0));
    case SetPower: {
      const int level =
          Tool().IsPortableRadio() && m_nPower == 3 ? 34 : 50 - 5 * m_nPower;
      m_power->setText(QString::number(level));
      return SetLinkState(SendCommandByte(kSetPower, static_cast<std::uint8_t>(m_nPower)));
    }
    case ShowLevel:
      return ShowCombination();
    case TransmitterOn:
      return SendTransmitterOn();
    case WriteDriveLevel:
      return SetLinkState(SendCommandBytes(kWriteDriveLevel, m_nQ, m_nI));
    case AcceptLevel:
      Current() = {m_nQ, m_nI};
      Advance();
      m_nState = IsTransmitterOn() ? TransmitterOff : m_bAllAccepted ? WriteMatrix : TuneFrequency;
      return RunState();
    case TransmitterOff:
      return SendTransmitterOff();
    case Finish:
      if (!m_bCancelled || m_bStoreOnCancel) {
        Tool().Status().SetPhaseDone(CAlignStatus::kTx, 3, true);
        m_matrix.Store(store, m_nParameter);
        return FinishRun(IDOK);
      }
      CMessage::Info(Tool().IsPortableRadio() ? "Tx Alignment - Phase 2 was unsuccessful."
                                              : "Tx Alignment - Phase 3 was unsuccessful.");
      EndRun();
      ResetPage();
      return;
    default:
      return;
  }
}

// The combination's drive level, at most 127 each, with the spin range that keeps both I and Q
// within 0 to 127 as they step together.
void CTxPowerLevelDialog::ShowCombination() {
  TxMatrix::Cell& cell = Current();
  cell.i = static_cast<std::uint8_t>(std::min<int>(cell.i, kMaxGain));
  cell.q = static_cast<std::uint8_t>(std::min<int>(cell.q, kMaxGain));
  m_nI = cell.i;
  m_nQ = cell.q;
  m_iEdit->setText(QString::number(m_nI));
  m_qEdit->setText(QString::number(m_nQ));
  {
    const QSignalBlocker blocker(m_spin);
    m_spin->setRange(cell.i > cell.q ? cell.i - cell.q : 0,
                     cell.i <= cell.q ? kMaxGain - (cell.q - cell.i) : kMaxGain);
    m_spin->setValue(cell.i);
  }
  const bool last = m_nFrequency == kFrequencies && m_nPower == m_nLowest;
  m_accept->setText(last ? tr("OK") : tr("Accept Level"));
  m_enableTx->setEnabled(true);
  m_accept->setEnabled(true);
  m_cancel->setEnabled(true);
  m_enableTx->setFocus();
}

void CTxPowerLevelDialog::Advance() {
  if (m_nPower > m_nLowest) {
    --m_nPower;
  } else if (m_nFrequency < kFrequencies) {
    ++m_nFrequency;
    m_nPower = kHighestPower;
  } else {
    m_bAllAccepted = true;
  }
}

void CTxPowerLevelDialog::WaitForUser() {
  m_spin->setEnabled(true);
  m_accept->setEnabled(true);
  m_cancel->setEnabled(true);
  m_spin->setFocus();
}

void CTxPowerLevelDialog::OnEnableTx() {
  EnableControls(false);
  Next(TransmitterOn);
}

void CTxPowerLevelDialog::OnAcceptLevel() {
  EnableControls(false);
  Next(AcceptLevel);
}

// One step moves I and Q together, keeping their difference.
void CTxPowerLevelDialog::OnSpinChanged(int position) {
  if (!m_spin->isEnabled()) return;
  const int difference = m_nQ - m_nI;
  m_nI = static_cast<std::uint8_t>(std::clamp(position, 0, kMaxGain));
  m_nQ = static_cast<std::uint8_t>(std::clamp(m_nI + difference, 0, kMaxGain));
  m_iEdit->setText(QString::number(m_nI));
  m_qEdit->setText(QString::number(m_nQ));
  EnableControls(false);  // one drive-level write at a time
  Next(WriteDriveLevel);
}

void CTxPowerLevelDialog::OnCancel() {
  EnableControls(false);
  m_bCancelled = true;
  m_bStoreOnCancel = CMessage::Warning(kStoreQuestion, mb::YESNO) == IDYES;
  if (IsTransmitterOn())
    Next(TransmitterOff);
  else
    Next(m_bStoreOnCancel ? WriteMatrix : LeavePowerMode);
}

void CTxPowerLevelDialog::OnPageReply(int count, const std::uint8_t* data) {
  switch (m_nState) {
    case SelectBand:
      return Next(EnterPowerMode);
    case EnterPowerMode:
      return Next(TuneFrequency);
    case WriteMatrix:
      return Next(LeavePowerMode);
    case TuneFrequency:
      return Next(SetPower);
    case LeavePowerMode:
      return Next(Finish);
    case SetPower:
      return Next(ShowLevel);
    case TransmitterOn:
      // Without a lock the page ends; the frame switches the transmitter off first.
      if (count < 1 || !data) {
        CMessage::Warning(prep_text::kDataNotReceived);
        return FinishRun(IDCANCEL);
      }
      if (data[0] != 1) {
        CMessage::Warning(kUnlocked);
        return FinishRun(IDCANCEL);
      }
      return WaitForUser();
    case WriteDriveLevel:
      return WaitForUser();
    case TransmitterOff:
      if (m_bCancelled) return Next(m_bStoreOnCancel ? WriteMatrix : LeavePowerMode);
      return Next(m_bAllAccepted ? WriteMatrix : TuneFrequency);
    default:
      return;
  }
}

int CTxPowerLevelDialog::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  if (m_nState != TransmitterOn || !IsRunning()) return 0;
  const std::string frequency = Tool().GetAlignParamStore()->FormatTxTestFreq(m_nFrequency);
  CMessage::Warning(LockTestFailureText(true, frequency, count >= 2 ? data[1] : -1));
  AbortComms();
  return 1;
}

void CTxPowerLevelDialog::OnRunAborted() {
  EnableControls(false);
  CAlignPhasePage::OnRunAborted();
}

void CTxPowerLevelDialog::ResetPage() {
  EnableControls(false);
  EnableWizardButtons(true);
  m_nPower = kHighestPower;
  m_nFrequency = 1;
  for (QLineEdit* edit : {m_qEdit, m_iEdit, m_power, m_frequency}) edit->clear();
  Button(alignEndPrev)->setFocus();
}
