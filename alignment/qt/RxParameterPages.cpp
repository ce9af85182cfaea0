/*
 * Builds the three receiver parameter pages, each laying grids or single edits over parameters of
 * the shared dialog. Validation goes through a page's controls in order and stops at the first one
 * that refuses. Resetting to default offers the pending parameter to the page's own controls first
 * and leaves the rest to CAlignParamPage. The filter page also shows and toggles two locks that
 * live in the dialog.
 */
#include "alignment/qt/RxParameterPages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignValueEdit.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/RxParameterDialog.h"

namespace {

constexpr int kRxFrequencies = 905;
constexpr int kTuning = 930;
constexpr int kIfEqualiser = 938;
constexpr int kRrcFilter = 939;

struct AgcRow {
  int number;
  const char* label;
};
// One edit per row, in display order. The numbers skip 938 and 939, which are the coefficient
// grids of the filter page.
constexpr AgcRow kAgcRows[] = {
    {932, "First Attenuator Calibration"},
    {933, "Start Threshold Calibration"},
    {934, "First Attenuator Switching Point Calibration"},
    {935, "ClampL Calibration"},
    {936, "ClampH Calibration"},
    {937, "SlopeRel Calibration"},
    {940, "RSSI Slope Calibration"},
};

// Numbered("RxF", 0, " (MHz)") gives "RxF0 (MHz)".
std::string Numbered(const char* prefix, int number, const char* suffix = "") {
  return prefix + std::to_string(number) + suffix;
}

}  // namespace

CRxCalibFreqPage::CRxCalibFreqPage(CRxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent) {
  QGroupBox* frequencyBox = AlignGridBox(tr("Rx Calibration Frequencies"), this, 150, 150);
  m_frequencies = new CAlignParamGrid(dialog, frequencyBox,
                                      {kRxFrequencies,
                                       5,
                                       1,
                                       5,
                                       1,
                                       60,
                                       {},
                                       [](int row) { return Numbered("RxF", row, " (MHz)"); },
                                       60},
                                      15, 15);
  auto* agcBox = new QGroupBox(tr("Rx AGC Parameters"), this);
  auto* form = new QFormLayout(agcBox);
  // The group box owns the edits through its layout; m_agc only borrows them, so that AgcEdit,
  // ValidatePage and SetToDefault can go through them.
  for (const AgcRow& row : kAgcRows) {
    auto* edit = new CAlignValueEdit(dialog, CParamIndex(row.number), agcBox);
    edit->ShowValue();
    form->addRow(tr(row.label), edit);
    m_agc.push_back(edit);
  }
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(frequencyBox);
  layout->addWidget(agcBox);
}

CAlignValueEdit* CRxCalibFreqPage::AgcEdit(int number) const {
  for (CAlignValueEdit* edit : m_agc)
    if (edit->Index().GetIndex() == number) return edit;
  return nullptr;
}

// The grid comes first, and a refusal ends the check at once, so edits after the refusing one are
// not committed in that call.
bool CRxCalibFreqPage::ValidatePage() {
  if (!m_frequencies->ValidateCells()) return false;
  for (CAlignValueEdit* edit : m_agc)
    if (!edit->Commit()) return false;
  return true;
}

void CRxCalibFreqPage::SetToDefault() {
  if (SetGridDefault({m_frequencies})) return;
  // The pending parameter is not in the grid, so it is looked up among the edits: 935 finds the
  // ClampL edit, which then shows the default and takes the focus. A number without an edit here
  // goes to the base class.
  CAlignValueEdit* edit = AgcEdit(Dialog().PendingIndex().GetIndex());
  if (!edit) return CAlignParamPage::SetToDefault();
  edit->ShowDefault(Dialog().SetPendingToDefault());
  edit->setFocus();
}

CRxTuningCoefPage::CRxTuningCoefPage(CRxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent) {
  // Only a portable radio has the filters of DAC 3 and DAC 4.
  const bool portable = dialog.IsPortableRadio();
  // Columns count from zero, so 2 and 3 are DAC 3 and DAC 4, six elements over the three rows. The
  // state is set both ways and in the working copy, so it belongs to the dialog's data and not
  // just to the cells.
  for (int row = 0; row < 3; ++row)
    for (int dac : {2, 3})
      dialog.WorkingCopy().SetParameterEnabled(CParamIndex(kTuning, row, dac), portable);
  QGroupBox* box = AlignGridBox(tr("Rx Tuning Coefficients"), this, 260, 130);
  m_grid = new CAlignParamGrid(dialog, box,
                               {kTuning,
                                3,
                                4,
                                3,
                                4,
                                40,
                                {"DAC 1", "DAC 2", "DAC 3", "DAC 4"},
                                [](int row) { return Numbered("Freq.", row + 1); },
                                45},
                               35, 30);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
}

bool CRxTuningCoefPage::ValidatePage() { return m_grid->ValidateCells(); }

void CRxTuningCoefPage::SetToDefault() {
  if (!SetGridDefault({m_grid})) CAlignParamPage::SetToDefault();
}

CRxFilterCoefPage::CRxFilterCoefPage(CRxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent),
      m_rxDialog(dialog),
      m_ifButton(new QPushButton(this)),
      m_rrcButton(new QPushButton(this)) {
  QGroupBox* ifBox = AlignGridBox(tr("Rx IF Filter Equaliser Coefficients"), this, 160, 150);
  m_ifEqualiser = new CAlignParamGrid(
      dialog, ifBox,
      {kIfEqualiser,
       16,
       1,
       5,
       1,
       50,
       {},
       [](int row) { return row < 8 ? Numbered("I Coef.", row) : Numbered("Q Coef.", row - 8); },
       55},
      15, 15);
  QGroupBox* rrcBox = AlignGridBox(tr("Rx I/Q RRC Filter Block Coefficients"), this, 160, 150);
  m_rrcFilter = new CAlignParamGrid(
      dialog, rrcBox,
      {kRrcFilter, 32, 1, 5, 1, 50, {}, [](int row) { return Numbered("Coef.", row); }, 50}, 15,
      15);
  auto* layout = new QHBoxLayout(this);
  // Puts each Modify/Reset button under the grid it locks.
  for (auto [box, button] : {std::pair{ifBox, m_ifButton}, std::pair{rrcBox, m_rrcButton}}) {
    auto* column = new QVBoxLayout;
    column->addWidget(box);
    column->addWidget(button);
    layout->addLayout(column);
  }
  // The flags come from the dialog, so a newly built page shows the lock state held there instead
  // of starting locked again.
  ShowLock(m_rxDialog.m_bIfEqualiserLock, *m_ifEqualiser, m_ifButton);
  ShowLock(m_rxDialog.m_bRrcFilterLock, *m_rrcFilter, m_rrcButton);
  connect(m_ifButton, &QPushButton::clicked, this,
          [this] { ToggleLock(m_rxDialog.m_bIfEqualiserLock, *m_ifEqualiser, m_ifButton); });
  connect(m_rrcButton, &QPushButton::clicked, this,
          [this] { ToggleLock(m_rxDialog.m_bRrcFilterLock, *m_rrcFilter, m_rrcButton); });
}

bool CRxFilterCoefPage::ValidatePage() {
  // The RRC grid is not checked while the equaliser grid has a refused cell.
  return m_ifEqualiser->ValidateCells() && m_rrcFilter->ValidateCells();
}

void CRxFilterCoefPage::SetToDefault() {
  if (!SetGridDefault({m_ifEqualiser, m_rrcFilter})) CAlignParamPage::SetToDefault();
}
