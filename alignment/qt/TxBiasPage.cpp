/*
 * Connects the controls for the transmitter bias with the run that holds the logic. User steps and
 * clicks go to the run, which shows values and enables the controls through ShowBias and
 * EnableAdjustment. The constructor's order matters, because the run may already call back while
 * it is being created.
 */
#include "alignment/qt/TxBiasPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "alignment/AlignSequencer.h"
#include "alignment/qt/AlignmentTool.h"

CTxBiasPage::CTxBiasPage(CAlignmentTool& tool, Setting setting)
    : CAlignPhasePage(tool, QString::fromStdString(CTxBiasRun::Caption(tool.RunHost(), setting)),
                      CTxBiasRun::Lines(tool.RunHost(), setting)),
      m_spin(new QSpinBox(this)),
      m_value(new QLabel(this)),
      m_accept(new QPushButton(tr("Accept Tx Bias"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  // QSpinBox starts with a maximum of 99, which would cut a starting bias of 180 down to 99.
  m_spin->setRange(0, 255);  // the run shows its starting bias; its own limit follows
  auto run = std::make_unique<CTxBiasRun>(tool.RunHost(), *this, setting);
  // Moving the unique_ptr below does not move the run itself, so this reference stays valid for
  // the lambdas as long as the page keeps the run.
  CTxBiasRun& bias = *run;
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Current Tx Bias Value"), this));
  row->addWidget(m_value);
  row->addWidget(m_spin);
  row->addWidget(m_accept);
  row->addWidget(m_cancel);
  Controls()->addLayout(row);
  m_spin->setRange(0, bias.SpinMaximum());
  m_spin->setAccelerated(true);
  // With a fixed bias only the value label remains visible.
  for (QWidget* control : AdjustmentControls()) control->setVisible(!bias.IsFixed());
  StepWithPlusMinus(m_spin);
  connect(m_spin, &QSpinBox::valueChanged, this,
          [&bias](int position) { bias.OnBiasStepped(position); });
  connect(m_accept, &QPushButton::clicked, this, [&bias] { bias.OnAccept(); });
  connect(m_cancel, &QPushButton::clicked, this, [&bias] { bias.OnCancel(); });
  SetPhaseRun(std::move(run));
}

std::array<QWidget*, 3> CTxBiasPage::AdjustmentControls() const {
  return {m_spin, m_accept, m_cancel};
}

void CTxBiasPage::ShowBias(int value) {
  m_value->setText(QString::number(value));
  // Without the blocker, setValue would emit valueChanged and report the run's own value back to
  // it as a user step.
  const QSignalBlocker blocker(m_spin);
  m_spin->setValue(value);
}

void CTxBiasPage::EnableAdjustment(bool enable) {
  for (QWidget* control : AdjustmentControls()) control->setEnabled(enable);
  // The Enter key follows the adjustment: it accepts the bias while the controls are enabled and
  // otherwise presses OK.
  m_accept->setDefault(enable);
  Button(alignEndOk)->setDefault(!enable);
}
