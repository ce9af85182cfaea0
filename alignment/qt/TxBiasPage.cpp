#include "alignment/qt/TxBiasPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

#include "alignment/AlignStatus.h"
#include "alignment/LockTestText.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/Message.h"

namespace {

constexpr std::uint8_t kWriteBias1 = 38;
constexpr std::uint8_t kWriteBias2 = 39;
constexpr std::uint8_t kBiasAdjustment = 113;
constexpr std::uint16_t kStartAdjustment = 64;
constexpr int kBias1Start = 120;
constexpr int kBias2Start = 75;
constexpr int kBiasLimit = 120;  // a step never sets more

enum State {
  SetBias2 = 0,  // bias 2 to its starting value
  SetBias1 = 1,  // bias 1 to its starting value
  Adjust = 2,
  StartAdjustment = 3,
  StopAdjustment = 4,
  SetFixedBias = 5,
};


bool IsFixedBand(const std::string& band) { return band == "TT" || band == "TZ"; }

std::vector<std::string> Lines(CAlignmentTool& tool, CTxBiasPage::Setting setting) {
  const bool portable = tool.IsPortableRadio();
  const std::string band = tool.GetAlignBand();
  if (setting == CTxBiasPage::Setting::Bias1) {
    const std::string target = "800mA +/- 30mA";
    return {"This dialog will set Tx Bias 1:", "Click the OK button, then:",
            "Monitor supply current (Ic) ",
            "Adjust the Tx Bias until the supply current rises.",
            "Stop the change when Ic - Ib = " + target + ".",
            "Re-measure supply current and if necessary re-adjust Tx Bias to achieve Ic - Ib = " +
                target + ".",
            "Click the Accept Tx Bias button."};
  }
  if (IsFixedBand(band))
    return {portable ? "For TT / TZ band portable products the Transmitter Bias is set to 230."
                     : "For TT / TZ band mobile products the Transmitter Bias is set to 236.",
            "Press OK to continue."};
  const bool xb = band == "XB";
  const std::string target = portable ? (xb ? "300mA +/- 30mA" : "150mA +/- 15mA")
                                      : (xb ? "150mA +/- 30mA" : "300mA +/- 30mA");
  return {"This dialog will set Tx Bias 2:", "Click the OK button, then:",
          "Monitor supply current (Ic) ", "Adjust the Tx Bias until the supply current rises.",
          "Stop the change when Ic - Ib = " + target,
          "Re-measure supply current and if necessary re-adjust Tx Bias to achieve Ic - Ib = " +
              target,
          "Click the Accept Tx Bias button."};
}

QString Caption(CAlignmentTool& tool, CTxBiasPage::Setting setting) {
  if (setting == CTxBiasPage::Setting::Bias1) return "Tx Alignment - Phase 2 of 5";
  return tool.IsPortableRadio() ? "Tx Alignment - Phase 1 of 4" : "Tx Alignment - Phase 1 of 5";
}

}  // namespace

CTxBiasPage::CTxBiasPage(CAlignmentTool& tool, Setting setting)
    : CAlignPhasePage(tool, kHostType, Caption(tool, setting), Lines(tool, setting)),
      m_setting(setting),
      m_spin(new QSpinBox(this)),
      m_value(new QLabel(this)),
      m_accept(new QPushButton(tr("Accept Tx Bias"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  const bool portable = tool.IsPortableRadio();
  const std::string band = tool.GetAlignBand();
  int maximum = 255;
  if (setting == Setting::Bias1) {
    m_nBias = kBias1Start;
    maximum = kBias1Start;
  } else if (IsFixedBand(band)) {
    m_bFixed = true;
    m_nBias = portable ? 230 : 236;
  } else {
    m_nBias = kBias2Start;
    if (portable && band != "XB") maximum = 236;
  }
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Current Tx Bias Value"), this));
  row->addWidget(m_value);
  row->addWidget(m_spin);
  row->addWidget(m_accept);
  row->addWidget(m_cancel);
  Controls()->addLayout(row);
  m_spin->setRange(0, maximum);
  m_spin->setAccelerated(true);
  m_spin->setVisible(!m_bFixed);
  m_accept->setVisible(!m_bFixed);
  m_cancel->setVisible(!m_bFixed);
  ShowBias(m_nBias);
  StepWithPlusMinus(m_spin);
  connect(m_spin, &QSpinBox::valueChanged, this, &CTxBiasPage::OnSpinChanged);
  connect(m_accept, &QPushButton::clicked, this, &CTxBiasPage::OnAccept);
  connect(m_cancel, &QPushButton::clicked, this, &CTxBiasPage::OnCancel);
  EnableAdjustment(false);
}

void CTxBiasPage::ShowBias(int value) {
  m_nBias = value;
  m_value->setText(QString::number(value));
  const QSignalBlocker blocker(m_spin);
  m_spin->setValue(value);
}

void CTxBiasPage::EnableAdjustment(bool enable) {
  for (QWidget* control : {static_cast<QWidget*>(m_spin), static_cast<QWidget*>(m_accept),
                           static_cast<QWidget*>(m_cancel)})
    control->setEnabled(enable);
  m_accept->setDefault(enable);
  Button(alignEndOk)->setDefault(!enable);
}

void CTxBiasPage::OnOk() {
  // The bias is the Tx alignment's first phase.
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kTx, 1)) return;
  m_bBusy = m_bAcceptWanted = m_bStopWanted = false;
  if (m_bFixed)
    m_nState = SetFixedBias;
  else
    m_nState = m_setting == Setting::Bias2 ? SetBias2 : SetBias1;
  StartRun();
}

void CTxBiasPage::Next(int state) {
  m_nState = state;
  PostCommsControl();
}

// A step while a write is outstanding is dropped: the spin shows the value the radio has.
void CTxBiasPage::OnSpinChanged(int position) {
  if (m_bBusy || !m_spin->isEnabled()) {
    ShowBias(m_nBias);
    return;
  }
  ShowBias(std::clamp(position, 0, kBiasLimit));
  m_bBusy = true;
  Next(Adjust);
}

void CTxBiasPage::OnAccept() {
  EnableAdjustment(false);
  if (m_bBusy) {
    m_bAcceptWanted = true;
    return;
  }
  Accept();
}

void CTxBiasPage::Accept() {
  Tool().Status().SetPhaseDone(CAlignStatus::kTx, 1, true);
  FinishRun(IDOK);
}

void CTxBiasPage::OnCancel() {
  EnableAdjustment(false);
  if (m_bBusy) {
    m_bStopWanted = true;
    return;
  }
  Next(StopAdjustment);
}

void CTxBiasPage::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  const std::uint8_t biasWrite = m_setting == Setting::Bias2 ? kWriteBias2 : kWriteBias1;
  switch (m_nState) {
    case SetBias2:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 1, false);
      return SetLinkState(SendCommandByte(kWriteBias2, kBias2Start));
    case SetBias1:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 1, false);
      return SetLinkState(SendCommandByte(kWriteBias1, kBias1Start));
    case Adjust:
      return SetLinkState(SendCommandByte(biasWrite, static_cast<std::uint8_t>(m_nBias)));
    case StartAdjustment:
      return SetLinkState(SendCommandWord(kBiasAdjustment, kStartAdjustment));
    case StopAdjustment:
      return SetLinkState(SendCommandWord(kBiasAdjustment, 0));
    case SetFixedBias:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 1, false);
      return SetLinkState(SendCommandByte(kWriteBias2, static_cast<std::uint8_t>(m_nBias)));
    default:
      return;
  }
}

void CTxBiasPage::OnPageReply(int, const std::uint8_t*) {
  switch (m_nState) {
    case SetBias2:
      return Next(SetBias1);
    case SetBias1:
      return Next(StartAdjustment);
    case StartAdjustment:
      return EnableAdjustment(true);  // the user adjusts
    case Adjust:
      m_bBusy = false;
      if (m_bAcceptWanted) return Accept();
      if (m_bStopWanted) return Next(StopAdjustment);
      return;
    case StopAdjustment:
      EndRun();
      ShowBias(kBias1Start);
      EnableWizardButtons(true);
      return;
    case SetFixedBias:
      return Accept();
    default:
      return;
  }
}

int CTxBiasPage::OnUnspecifiedFailure(int, int, const std::uint8_t*, int) {
  if (!IsRunning()) return 0;
  CMessage::Warning(kUnrecognisedFailureText);
  AbortComms();
  return 1;
}

void CTxBiasPage::OnRunAborted() {
  m_bBusy = m_bAcceptWanted = m_bStopWanted = false;
  EnableAdjustment(false);
  CAlignPhasePage::OnRunAborted();
}
