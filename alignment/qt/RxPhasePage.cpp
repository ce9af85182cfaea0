/*
 * Builds a receiver phase page from its phase number: texts from the phase table, an optional
 * read-only frequency row and the run that carries out the phase. The run is created here, asked
 * for its label and frequency text, and then handed to the base page. Next is kept disabled and
 * Prev needs a confirmation.
 */
#include "alignment/qt/RxPhasePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/AlignPrepText.h"
#include "alignment/AlignSequencer.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/Message.h"

namespace {

// The heading in bold over the page's lines.
std::vector<std::string> HeadingAndLines(const RxPhase& phase) {
  // The heading has to be the first line, because the constructor makes Line(0) bold.
  std::vector<std::string> lines = {phase.heading};
  const std::vector<std::string> rest = RxPhaseLines(phase);
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

}  // namespace

CRxPhasePage::CRxPhasePage(CAlignmentTool& tool, int phase)
    : CAlignPhasePage(tool,
                      QString::fromStdString(RxPhaseTitle(phase, tool.RunHost().IsPortableRadio())),
                      HeadingAndLines(RxPhaseOf(phase))),
      m_nPhase(phase) {
  QFont bold = Line(0)->font();
  bold.setBold(true);
  Line(0)->setFont(bold);
  auto run = std::make_unique<CRxPhaseRun>(tool.RunHost(), *this, phase);
  // A phase without a label gets no row, and m_frequency stays null.
  if (const char* label = run->Phase().frequencyLabel) {
    auto* row = new QHBoxLayout;
    m_frequency = new QLineEdit(this);
    m_frequency->setReadOnly(true);
    row->addWidget(new QLabel(QString::fromUtf8(label), this));
    row->addWidget(m_frequency);
    row->addWidget(new QLabel("MHz", this));
    Controls()->addLayout(row);
    m_frequency->setText(QString::fromStdString(run->TestFrequencyText()));
  }
  // The run must be queried before this point, since the move leaves the local pointer empty.
  SetPhaseRun(std::move(run));
  Button(alignEndNext)->setEnabled(false);
}

void CRxPhasePage::done(int code) {
  // Only Prev asks; any answer but OK keeps the page open.
  if (code == alignEndPrev && Tool().AskInSession(prep_text::kRxBackQuestion, mb::OKCANCEL) != IDOK)
    return;
  CAlignPhasePage::done(code);
}

void CRxPhasePage::EnableWizardButtons(bool enable) {
  CAlignPhasePage::EnableWizardButtons(enable);
  // This has to follow the base call, so that Next ends up disabled whatever the base did with it.
  Button(alignEndNext)->setEnabled(false);
}
