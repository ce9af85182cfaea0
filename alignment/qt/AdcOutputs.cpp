#include "alignment/qt/AdcOutputs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "alignment/qt/AlignPrepText.h"
#include "app/Message.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr int kPollInterval = 500;  // ms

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
    : CAlignCommsPage(tool, kHostType, tr("ADC Outputs")),
      m_close(new QPushButton(tr("Close"), this)) {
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
  connect(&m_timer, &QTimer::timeout, this, &CAdcOutputs::OnTimer);
  m_timer.start(kPollInterval);
  BeginRun();
  PostCommsControl();
}

CAdcOutputs::~CAdcOutputs() { m_timer.stop(); }

void CAdcOutputs::OnTimer() {
  if (m_bBusy) return;
  m_nNextStep = 0;
  PostCommsControl();
}

void CAdcOutputs::ContinueComms() {
  m_timer.start(kPollInterval);
  PostCommsControl();
}

void CAdcOutputs::OnCommsControl() {
  if (!IsLinkReady()) {
    m_timer.stop();
    CMessage::Critical(prep_text::kCannotCommunicate, mb::SYSTEMMODAL);
    EndRun();
    reject();
    return;
  }
  m_nCurrentStep = m_nNextStep;
  if (m_nCurrentStep >= kSubTypes) {
    m_bBusy = false;  // the cycle is complete; the next tick starts another
    return;
  }
  if (m_nCurrentStep == 0) m_bBusy = true;
  SetLinkState(SendCommandByte(radio::MSG_READ_ADC, static_cast<std::uint8_t>(m_nCurrentStep)));
}

void CAdcOutputs::OnPageReply(int count, const std::uint8_t* data) {
  m_nNextStep = m_nCurrentStep + 1;
  if (count <= 1 || !data) return StopPolling(prep_text::kDataNotReceived);
  if (data[0] != m_nCurrentStep) return StopPolling(prep_text::kDataError);
  m_readings[m_nCurrentStep]->setText(QString::number(data[1]));
  PostCommsControl();
}

// Polling stops with the dialog left open: busy stays set, so no tick starts a new cycle.
void CAdcOutputs::StopPolling(const char* warning) {
  CMessage::Warning(warning);
  EndRun();
}

void CAdcOutputs::OnRunAborted() {
  m_timer.stop();
  reject();
}
