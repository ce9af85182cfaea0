/*
 * Builds a wizard page around a run: instructions on top, the derived page's controls in the
 * middle, wizard buttons below. OK is passed to the run, which can disable the buttons through
 * EnableWizardButtons; reject checks Close's state, so disabling them also holds the page open.
 * Plus and minus keys reach the chosen spin box either through the event filter or through
 * keyPressEvent.
 */
#include "alignment/qt/AlignPhasePage.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "alignment/AlignSequencer.h"

CAlignPhasePage::CAlignPhasePage(CAlignmentTool& tool, const QString& title,
                                 const std::vector<std::string>& lines)
    : CAlignRunPage(tool, title), m_controls(new QVBoxLayout) {
  m_lines = AddWizardLines(*this, *Body(), lines);
  Body()->addLayout(m_controls);
  m_buttons = AddWizardButtons(*this, *Body(), [this] {
    // The buttons are made before a derived constructor calls SetPhaseRun, so until then OK does
    // nothing.
    if (m_phaseRun) m_phaseRun->OnOk();
  });
  Button(alignEndOk)->setDefault(true);
}

void CAlignPhasePage::SetPhaseRun(std::unique_ptr<CAlignPhaseRun> run) {
  // The plain pointer is taken before the move, which leaves `run` empty; ownership passes to
  // SetRun.
  m_phaseRun = run.get();
  SetRun(std::move(run));
}

QPushButton* CAlignPhasePage::Button(int code) const { return WizardButton(m_buttons, code); }

void CAlignPhasePage::reject() {
  if (Button(alignEndCancel)->isEnabled()) CAlignRunPage::reject();
}

void CAlignPhasePage::EnableWizardButtons(bool enable) {
  // Close is among these buttons, which is what makes reject do nothing while they are disabled.
  for (const auto& [code, button] : m_buttons) button->setEnabled(enable);
}

void CAlignPhasePage::StepWithPlusMinus(QSpinBox* spin) {
  m_plusMinusSpin = spin;
  spin->installEventFilter(this);
}

bool CAlignPhasePage::StepOnPlusMinus(const QEvent* event) {
  if (event->type() != QEvent::KeyPress || !m_plusMinusSpin || !m_plusMinusSpin->isEnabled())
    return false;
  // The typed text is compared, not a key code, so the keypad and the main keys both work.
  const QString text = static_cast<const QKeyEvent*>(event)->text();
  if (text != "+" && text != "-") return false;
  m_plusMinusSpin->stepBy(text == "+" ? 1 : -1);
  return true;
}

bool CAlignPhasePage::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the key from the spin box, which would otherwise also handle it as typed
  // input.
  if (watched == m_plusMinusSpin && StepOnPlusMinus(event)) return true;
  return CAlignRunPage::eventFilter(watched, event);
}

// Keys no control of the page took.
void CAlignPhasePage::keyPressEvent(QKeyEvent* event) {
  if (!StepOnPlusMinus(event)) CAlignRunPage::keyPressEvent(event);
}
