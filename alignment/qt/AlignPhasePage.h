#pragma once
// A phase page of an alignment wizard: a few lines of instructions, the page's own controls and
// the wizard buttons OK, << Prev, Next >> and Close. OK goes to the page's run (a
// CAlignPhaseRun); while the run is on the wizard buttons are disabled and neither Esc nor the
// close box ends the page, so that no page ends with a request outstanding whose reply would
// then drive the next page.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alignment/AlignPhaseRun.h"
#include "alignment/qt/AlignRunPage.h"
#include "alignment/qt/WizardLayout.h"

class QLabel;
class QPushButton;
class QSpinBox;

class CAlignPhasePage : public CAlignRunPage, public virtual AlignPhaseView {
  Q_OBJECT
 public:
  CAlignPhasePage(CAlignmentTool& tool, const QString& title,
                  const std::vector<std::string>& lines);

  // The wizard button that ends the page with `code` (alignEndOk for OK).
  QPushButton* Button(int code) const;
  QLabel* Line(std::size_t index) const { return m_lines.at(index); }
  // Esc and the close box end the page as Close does, only while Close acts.
  void reject() override;

  // AlignPhaseView
  void EnableWizardButtons(bool enable) override;

 protected:
  // The page's own controls go here, between the instructions and the wizard buttons.
  QVBoxLayout* Controls() const { return m_controls; }
  // The run the page shows; set once, in the page's constructor.
  void SetPhaseRun(std::unique_ptr<CAlignPhaseRun> run);
  // "+" and "-" typed anywhere on the page step `spin` while it is enabled.
  void StepWithPlusMinus(QSpinBox* spin);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool StepOnPlusMinus(const QEvent* event);

  std::vector<QLabel*> m_lines;
  QVBoxLayout* m_controls;
  WizardButtons m_buttons;
  CAlignPhaseRun* m_phaseRun = nullptr;
  QSpinBox* m_plusMinusSpin = nullptr;
};
