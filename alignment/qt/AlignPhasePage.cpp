#include "alignment/qt/AlignPhasePage.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "alignment/AlignSequencer.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/Message.h"

CAlignPhasePage::CAlignPhasePage(CAlignmentTool& tool, int hostType, const QString& title,
                                 const std::vector<std::string>& lines)
    : CAlignCommsPage(tool, hostType, title), m_controls(new QVBoxLayout) {
  m_lines = AddWizardLines(*this, *Body(), lines);
  Body()->addLayout(m_controls);
  m_buttons = AddWizardButtons(*this, *Body(), [this] { OnOk(); });
  Button(alignEndOk)->setDefault(true);
}

QPushButton* CAlignPhasePage::Button(int code) const { return WizardButton(m_buttons, code); }

void CAlignPhasePage::reject() {
  if (Button(alignEndCancel)->isEnabled()) CAlignCommsPage::reject();
}

void CAlignPhasePage::EnableWizardButtons(bool enable) {
  for (const auto& [code, button] : m_buttons) button->setEnabled(enable);
}

void CAlignPhasePage::StartRun() {
  EnableWizardButtons(false);
  BeginRun();
  PostCommsControl();
}

void CAlignPhasePage::StepWithPlusMinus(QSpinBox* spin) {
  m_plusMinusSpin = spin;
  spin->installEventFilter(this);
}

bool CAlignPhasePage::StepOnPlusMinus(const QEvent* event) {
  if (event->type() != QEvent::KeyPress || !m_plusMinusSpin || !m_plusMinusSpin->isEnabled())
    return false;
  const QString text = static_cast<const QKeyEvent*>(event)->text();
  if (text != "+" && text != "-") return false;
  m_plusMinusSpin->stepBy(text == "+" ? 1 : -1);
  return true;
}

bool CAlignPhasePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_plusMinusSpin && StepOnPlusMinus(event)) return true;
  return CAlignCommsPage::eventFilter(watched, event);
}

// Keys no control of the page took.
void CAlignPhasePage::keyPressEvent(QKeyEvent* event) {
  if (!StepOnPlusMinus(event)) CAlignCommsPage::keyPressEvent(event);
}

void CAlignPhasePage::SendSelectBand() {
  constexpr std::uint8_t kSelectBand = 40;
  SetLinkState(SendCommandByte(
      kSelectBand, static_cast<std::uint8_t>(Tool().Frame().AlignmentValues().GetAlignBandIndex())));
}

void CAlignPhasePage::CannotCommunicate() {
  CMessage::Critical("Programmer unable to communicate with radio.", mb::SYSTEMMODAL);
  AbortComms();
}
