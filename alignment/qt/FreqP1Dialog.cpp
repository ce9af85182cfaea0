/*
 * Lets the user step the TCXO value and accept it. The page only holds the controls: spin box
 * changes and the Accept button go to a CFreqP1Run, which gets the page as its view, while
 * ShowTcxo and EnableAdjustment set the controls from outside.
 */
#include "alignment/qt/FreqP1Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "alignment/AlignSequencer.h"
#include "alignment/qt/AlignmentTool.h"

CFreqP1Dialog::CFreqP1Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(
          tool, tr("Frequency Alignment"),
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
  auto* carrier = new QHBoxLayout;
  carrier->addWidget(m_carrier);
  carrier->addWidget(new QLabel(QString::fromUtf8("MHz \u00b1 50Hz"), this));
  Controls()->addLayout(carrier);
  auto* tcxo = new QHBoxLayout;
  tcxo->addWidget(new QLabel(tr("TCXO Frequency"), this));
  tcxo->addWidget(m_spin);
  tcxo->addWidget(m_accept);
  Controls()->addLayout(tcxo);
  // Set before the signal is connected, so setting up the box cannot reach the run as a step.
  m_spin->setRange(0, 255);
  m_spin->setAccelerated(true);
  StepWithPlusMinus(m_spin);

  auto run = std::make_unique<CFreqP1Run>(tool.RunHost(), *this);
  // The reference stays good after the move below, since moving the unique_ptr leaves the run
  // where it is on the heap.
  CFreqP1Run& frequency = *run;
  m_carrier->setText(QString::fromStdString(frequency.CarrierText()));
  connect(m_spin, &QSpinBox::valueChanged, this,
          [&frequency](int position) { frequency.OnTcxoStepped(position); });
  connect(m_accept, &QPushButton::clicked, this, [&frequency] { frequency.OnAccept(); });
  SetPhaseRun(std::move(run));
}

void CFreqP1Dialog::ShowTcxo(int value) {
  // Without the blocker, showing 128 over 100 would emit valueChanged and come back to the run as
  // a step by the user.
  const QSignalBlocker blocker(m_spin);
  m_spin->setValue(value);
}

void CFreqP1Dialog::EnableAdjustment(bool enable) {
  m_spin->setEnabled(enable);
  m_accept->setEnabled(enable);
  // Enter follows the phase: it presses Accept while adjustment is enabled and OK otherwise.
  m_accept->setDefault(enable);
  Button(alignEndOk)->setDefault(!enable);
}
