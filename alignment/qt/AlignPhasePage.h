#pragma once
// A phase page of an alignment wizard: a few lines of instructions, the page's own controls and
// the wizard buttons OK, << Prev, Next >> and Close. OK starts the page's run; while the run is
// on the wizard buttons are disabled and neither Esc nor the close box ends the page, so that
// no page ends with a request outstanding whose reply would then drive the next page. A run
// that ends without success enables them again; the frame switches off any test left on.

#include <string>
#include <utility>
#include <vector>

#include "alignment/qt/AlignCommsPage.h"
#include "alignment/qt/WizardLayout.h"

class QLabel;
class QPushButton;
class QSpinBox;

class CAlignPhasePage : public CAlignCommsPage {
  Q_OBJECT
 public:
  CAlignPhasePage(CAlignmentTool& tool, int hostType, const QString& title,
                  const std::vector<std::string>& lines);

  // The wizard button that ends the page with `code` (alignEndOk for OK).
  QPushButton* Button(int code) const;
  QLabel* Line(std::size_t index) const { return m_lines.at(index); }
  // Esc and the close box end the page as Close does, only while Close acts.
  void reject() override;

 protected:
  // The page's own controls go here, between the instructions and the wizard buttons.
  QVBoxLayout* Controls() const { return m_controls; }
  void EnableWizardButtons(bool enable);
  // Starts a run: wizard buttons disabled, the first step posted.
  void StartRun();
  // The page's answer to OK, typically its phase check and then StartRun.
  virtual void OnOk() = 0;
  // A run that failed: wizard buttons enabled again.
  void OnRunAborted() override { EnableWizardButtons(true); }
  // "+" and "-" typed anywhere on the page step `spin` while it is enabled.
  void StepWithPlusMinus(QSpinBox* spin);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Request 40 with the frame's band index: the band of a dual-band radio that the following
  // requests align.
  void SendSelectBand();
  // The standard text of a link that cannot carry the next request; ends the run.
  void CannotCommunicate();

 private:
  std::vector<QLabel*> m_lines;
  QVBoxLayout* m_controls;
  WizardButtons m_buttons;
  QSpinBox* m_plusMinusSpin = nullptr;

  bool StepOnPlusMinus(const QEvent* event);
};
