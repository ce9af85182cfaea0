#include "alignment/qt/FreqP1Dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/TxFrequencyText.h"
#include "app/Message.h"

namespace {

constexpr std::uint8_t kSetMode = 112;
constexpr std::uint8_t kSelectTxFrequency = 36;
constexpr std::uint8_t kSelectRxFrequency = 37;
constexpr std::uint8_t kSetPower = 16;
constexpr std::uint8_t kWriteTcxo = 9;
constexpr int kTcxo = 910;
// The carrier of the test transmitter lies this far above the channel.
constexpr double kCarrierOffsetMhz = 0.00225;

// The lock tests after the TCXO adjustment: the test frequency, the state after a pass and the
// state after a first failure; a second failure ends the run.
struct LockTestRow {
  int state;
  bool tx;
  int frequency;  // element of 900 (Tx) or 905 (Rx)
  int passed;
  int firstFailure;
};
constexpr LockTestRow kLockTests[] = {
    {3, true, 4, 4, -1},  // TxF4 before the adjustment: not repeated
    {9, true, 0, 10, 10},
    {12, true, 8, 13, 14},
    {16, false, 0, 17, 17},
    {19, false, 4, 20, 20},
};

const LockTestRow* LockTestOf(int state) {
  for (const LockTestRow& row : kLockTests)
    if (row.state == state) return &row;
  return nullptr;
}

// The warning of a failed lock test with the radio's detail byte (0: not locked).
std::string LockText(CAlignParamStore& store, const LockTestRow& row, int detail) {
  return LockTestFailureText(row.tx,
                             row.tx ? store.FormatTxTestFreq(row.frequency)
                                    : store.FormatRxTestFreq(row.frequency),
                             detail);
}

}  // namespace

CFreqP1Dialog::CFreqP1Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(
          tool, kHostType, tr("Frequency Alignment"),
          {"This dialog will perform the following:",
           "Allow the TCXO Frequency to be adjusted until the carrier frequency is correct.",
           "Ensure the synthesiser is locked for TxF0, TxF8, RxF0 and RxF4 calibration "
           "frequencies.",
           "Click the OK button to continue, then adjust the TCXO frequency until the carrier "
           "frequency is:",
           "Click the Close button to close the wizard."}),
      m_carrier(new QLineEdit(this)),
      m_spin(new QSpinBox(this)),
      m_accept(new QPushButton(tr("Accept"), this)) {
  m_carrier->setReadOnly(true);
  CAlignParamStore& store = *tool.GetAlignParamStore();
  m_carrier->setText(QString::fromStdString(TxFrequencyText(
      store, AlignBandBase(tool, store, "CFreqP1Dialog::OnInitDialog: "), 4, kCarrierOffsetMhz)));
  auto* carrier = new QHBoxLayout;
  carrier->addWidget(m_carrier);
  carrier->addWidget(new QLabel(QString::fromUtf8("MHz \u00b1 50Hz"), this));
  Controls()->addLayout(carrier);
  auto* tcxo = new QHBoxLayout;
  tcxo->addWidget(new QLabel(tr("TCXO Frequency"), this));
  tcxo->addWidget(m_spin);
  tcxo->addWidget(m_accept);
  Controls()->addLayout(tcxo);
  m_spin->setRange(0, 255);
  m_spin->setAccelerated(true);
  StepWithPlusMinus(m_spin);
  connect(m_spin, &QSpinBox::valueChanged, this, [this] { OnAdjusted(); });
  connect(m_accept, &QPushButton::clicked, this, &CFreqP1Dialog::OnAccept);
  EnableAdjustment(false);
}

void CFreqP1Dialog::EnableAdjustment(bool enable) {
  m_bAdjusting = enable;
  m_spin->setEnabled(enable);
  m_accept->setEnabled(enable);
  m_accept->setDefault(enable);
  Button(alignEndOk)->setDefault(!enable);
}

void CFreqP1Dialog::OnOk() {
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kFrequency, 1)) return;
  m_nState = 0;
  m_bRetry = m_bWriting = m_bWriteWanted = m_bAcceptWanted = false;
  StartRun();
}

void CFreqP1Dialog::OnAdjusted() {
  if (!m_bAdjusting) return;
  if (m_bWriting) {
    m_bWriteWanted = true;
    return;
  }
  m_bWriting = true;
  Next(5);
}

void CFreqP1Dialog::OnAccept() {
  if (!m_bAdjusting) return;
  EnableAdjustment(false);
  if (m_bWriting)
    m_bAcceptWanted = true;
  else
    Next(6);
}

void CFreqP1Dialog::Next(int state) {
  m_nState = state;
  PostCommsControl();
}

void CFreqP1Dialog::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  CAlignParamStore& store = *Tool().GetAlignParamStore();
  switch (m_nState) {
    case 0:
      Tool().Status().SetPhaseDone(CAlignStatus::kFrequency, 1, false);
      return SetLinkState(SendCommandByte(kSetMode, 3));
    case 1:
      return SetLinkState(SendCommandByte(kSelectTxFrequency, 4));
    case 2:
      return SetLinkState(SendCommandByte(kSetPower, 7));
    case 3:
    case 9:
    case 12:
      return SendTransmitterOn();
    case 4: {
      const QSignalBlocker blocker(m_spin);
      m_spin->setValue(*static_cast<std::uint8_t*>(store[CParamIndex(kTcxo)]));
      EnableAdjustment(true);
      return;  // the user adjusts
    }
    case 5:
      m_bWriteWanted = false;
      return SetLinkState(
          SendCommandByte(kWriteTcxo, static_cast<std::uint8_t>(m_spin->value())));
    case 6:
      *static_cast<std::uint8_t*>(store[CParamIndex(kTcxo)]) =
          static_cast<std::uint8_t>(m_spin->value());
      m_nState = 7;
      [[fallthrough]];
    case 7:
    case 10:
    case 14:
      return SendTransmitterOff();
    case 8:
      return SetLinkState(SendCommandByte(kSelectTxFrequency, 0));
    case 11:
      return SetLinkState(SendCommandByte(kSelectTxFrequency, 8));
    case 13:
      return SetLinkState(SendCommandByte(kSetMode, 0));
    case 15:
      return SetLinkState(SendCommandByte(kSelectRxFrequency, 0));
    case 16:
    case 19:
      return SendRxTestOn();
    case 17:
    case 20:
      return SendRxTestOff();
    case 18:
      return SetLinkState(SendCommandByte(kSelectRxFrequency, 4));
    case 23:
      Tool().Status().SetPhaseDone(CAlignStatus::kFrequency, 1, true);
      return FinishRun(IDOK);
    default:
      return;
  }
}

void CFreqP1Dialog::OnPageReply(int count, const std::uint8_t* data) {
  if (LockTestOf(m_nState)) {
    if (count < 1 || !data) return LockFailed(prep_text::kDataNotReceived);
    return OnLockTest(data[0] == 1);
  }
  switch (m_nState) {
    case 5:
      // The latest step, or Accept, goes out now that the radio is free.
      m_bWriting = m_bWriteWanted && !m_bAcceptWanted;
      if (std::exchange(m_bAcceptWanted, false)) return Next(6);
      if (m_bWriting) return Next(5);
      return;
    case 7:
      m_bRetry = false;
      return Next(8);
    // After a first failure the test runs again, the retry still marked.
    case 10:
      return Next(m_bRetry ? 8 : 11);
    case 14:
      return Next(m_bRetry ? 11 : 15);
    case 17:
      return Next(m_bRetry ? 15 : 18);
    case 20:
      return Next(m_bRetry ? 18 : 23);
    default:
      return Next(m_nState + 1);  // 0, 1, 2, 8, 11, 13, 15, 18
  }
}

void CFreqP1Dialog::OnLockTest(bool locked) {
  const LockTestRow& test = *LockTestOf(m_nState);
  if (locked) {
    m_bRetry = false;
    return Next(test.passed);
  }
  if (test.firstFailure < 0 || m_bRetry)
    return LockFailed(LockText(*Tool().GetAlignParamStore(), test, 0));
  m_bRetry = true;
  Next(test.firstFailure);
}

// The run ends; the frame switches the test transmitter or receiver off.
void CFreqP1Dialog::LockFailed(const std::string& text) {
  CMessage::Warning(text);
  AbortComms();
}

int CFreqP1Dialog::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  const LockTestRow* test = LockTestOf(m_nState);
  if (!test || !IsRunning()) return 0;
  const int detail = count >= 2 ? data[1] : -1;
  if (detail == 0)
    OnLockTest(false);
  else
    LockFailed(LockText(*Tool().GetAlignParamStore(), *test, detail));
  return 1;
}

void CFreqP1Dialog::OnRunAborted() {
  EnableAdjustment(false);
  m_bWriting = m_bWriteWanted = m_bAcceptWanted = false;
  CAlignPhasePage::OnRunAborted();
}
