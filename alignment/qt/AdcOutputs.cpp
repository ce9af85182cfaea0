/*
 * Builds a form with a read-only edit per reading and acts as the view of the run that delivers
 * the values. The row table sets the sub-types, labels and order; the edits are kept by sub-type,
 * where ShowReading finds them.
 */
#include "alignment/qt/AdcOutputs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/qt/AlignmentTool.h"

namespace {

struct ReadingRow {
  int subType;
  const char* label;
};
constexpr ReadingRow kRows[] = {
    {0, "Battery Voltage"},      {1, "Ancillary Device Identity"}, {2, "Ancillary Key Value"},
    {3, "Tx PA Temperature"},    {4, "Tx Clipping Level"},         {5, "RSSI Level"},
    {6, "Volume Control Level"},
};

}  // namespace

CAdcOutputs::CAdcOutputs(CAlignmentTool& tool)
    : CAlignRunPage(tool, tr("ADC Outputs")), m_close(new QPushButton(tr("Close"), this)) {
  auto* form = new QFormLayout;
  for (const ReadingRow& row : kRows) {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    form->addRow(tr(row.label), edit);
    m_readings[row.subType] = edit;
  }
  Body()->addLayout(form);
  Body()->addWidget(m_close);
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last, as the run reports through ShowReading, which needs the map filled.
  SetRun(std::make_unique<CAdcOutputsRun>(tool.RunHost(), *this));
}

// A sub-type without a row makes at() throw.
void CAdcOutputs::ShowReading(int subType, int reading) {
  m_readings.at(subType)->setText(QString::number(reading));
}
