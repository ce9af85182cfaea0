/*
 * Lays out the power level page and connects it in both directions with the run that holds the
 * procedure. Spin steps and button clicks go to the run; the run answers through the view methods,
 * which set texts, range, captions and enabled states. The page takes no decisions about the
 * sequence itself.
 */
#include "alignment/qt/TxPowerLevelDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "alignment/AlignSequencer.h"
#include "alignment/TxPhaseCaption.h"
#include "alignment/qt/AlignmentTool.h"

CTxPowerLevelDialog::CTxPowerLevelDialog(CAlignmentTool& tool)
    : CAlignPhasePage(
          tool,
          QString::fromStdString(TxPhaseCaption(tool.RunHost(), 3, 4, " (Repeated for band 1)")),
          {"WARNING: Do not enable the radio's transmitter for more than 1 in every 4 minutes.",
           "To continue:", "Click the OK button.",
           "For each Frequency and Power Combination:", "Enable the Transmitter.",
           "Adjust the baseband drive level until the transmitter power meter displays the "
           "power level below.",
           "Click the Accept Level button."}),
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
  // The run supplies these values; the operator changes the drive level only through the spin.
  for (QLineEdit* edit : {m_frequency, m_power, m_iEdit, m_qEdit}) edit->setReadOnly(true);
  auto* groups = new QHBoxLayout;
  groups->addWidget(combination);
  groups->addWidget(drive);
  Controls()->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_enableTx, m_accept, m_cancel}) {
    // An auto-default button in a QDialog can be pressed by Enter; switching that off keeps a
    // stray Enter from enabling the transmitter or accepting a level.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  Controls()->addLayout(buttons);
  m_spin->setAccelerated(true);
  StepWithPlusMinus(m_spin);

  // The run receives this page as its view, so every widget it may address has to exist before
  // this point.
  auto run = std::make_unique<CTxPowerLevelRun>(tool.RunHost(), *this);
  // This reference stays valid after the move below, because moving a unique_ptr passes on the
  // pointer and leaves the object in place. The connected lambdas hold it, so the run must not be
  // replaced while the controls can still signal.
  CTxPowerLevelRun& power = *run;
  m_nLowest = power.LowestLevel();
  connect(m_spin, &QSpinBox::valueChanged, this,
          [&power](int position) { power.OnDriveStepped(position); });
  connect(m_enableTx, &QPushButton::clicked, this, [&power] { power.OnEnableTx(); });
  connect(m_accept, &QPushButton::clicked, this, [&power] { power.OnAcceptLevel(); });
  connect(m_cancel, &QPushButton::clicked, this, [&power] { power.OnCancel(); });
  SetPhaseRun(std::move(run));
}

void CTxPowerLevelDialog::ShowCalibrationFrequency(const std::string& mhz) {
  m_frequency->setText(QString::fromStdString(mhz));
}

void CTxPowerLevelDialog::ShowPowerLevel(int dbm) { m_power->setText(QString::number(dbm)); }

void CTxPowerLevelDialog::ShowDriveLevel(int i, int q) {
  m_iEdit->setText(QString::number(i));
  m_qEdit->setText(QString::number(q));
}

void CTxPowerLevelDialog::SetDriveRange(int lowest, int highest, int position) {
  // Setting the range can clamp the old value and setting the position changes it again; each
  // would emit valueChanged and reach OnDriveStepped as if the operator had stepped. With a spin
  // at 50 and a new range of 60 to 90, setRange alone moves it to 60.
  const QSignalBlocker blocker(m_spin);
  m_spin->setRange(lowest, highest);
  m_spin->setValue(position);
}

// Only the caption changes; the click still goes to OnAcceptLevel.
void CTxPowerLevelDialog::ShowLastCombination(bool last) {
  m_accept->setText(last ? tr("OK") : tr("Accept Level"));
}

// Each bit stands for one control, and a missing bit disables it. Focus goes to Enable Tx if it is
// usable, otherwise to the spin; with neither enabled this method does not set it.
void CTxPowerLevelDialog::EnableControls(unsigned controls) {
  m_enableTx->setEnabled((controls & kEnableTx) != 0);
  m_accept->setEnabled((controls & kAccept) != 0);
  m_cancel->setEnabled((controls & kCancel) != 0);
  m_spin->setEnabled((controls & kSpin) != 0);
  if (m_enableTx->isEnabled())
    m_enableTx->setFocus();
  else if (m_spin->isEnabled())
    m_spin->setFocus();
}

void CTxPowerLevelDialog::ClearCombination() {
  for (QLineEdit* edit : {m_qEdit, m_iEdit, m_power, m_frequency}) edit->clear();
  Button(alignEndPrev)->setFocus();
}
