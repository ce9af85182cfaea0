/*
 * Builds the dialog's tabs: two editable grids on the first, and values that are only displayed on
 * the others. The pages hold neither the coefficient lock nor the matrix selection themselves;
 * they read and change the dialog's members, so a page built later starts from the same state. On
 * the matrix tab a click travels from the index grid to Select, which moves the check mark and
 * stores the new indices, and then to Refresh, which decodes the chosen record of the working copy
 * into the fields.
 */
#include "alignment/qt/TxParameterPages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignValueEdit.h"
#include "alignment/qt/TxParameterDialog.h"
#include "editing/GridCells.h"

namespace {

constexpr int kTxFrequencies = 900;
constexpr int kTxFilter = 922;
constexpr int kTxMatrix = 920;
constexpr int kTxMatrixBand1 = 921;
constexpr int kTxBias = 925;
constexpr int kMatrixSize = 7;

// Builds a label from its parts: Numbered("TxF", 0, " (MHz)") gives "TxF0 (MHz)". The number goes
// through std::to_string first, which makes both plus signs string concatenation and not pointer
// arithmetic.
std::string Numbered(const char* prefix, int number, const char* suffix = "") {
  return prefix + std::to_string(number) + suffix;
}

}  // namespace

CTxCalibFreqPage::CTxCalibFreqPage(CTxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent), m_txDialog(dialog), m_modify(new QPushButton(this)) {
  QGroupBox* frequencyBox = AlignGridBox(tr("Tx Calibration Frequencies"), this, 190, 170);
  QGroupBox* coefficientBox =
      AlignGridBox(tr("Tx I/Q RRC Filter Block Coefficients"), this, 180, 170);
  m_frequencies = new CAlignParamGrid(dialog, frequencyBox,
                                      {kTxFrequencies,
                                       9,
                                       1,
                                       5,
                                       1,
                                       60,
                                       {},
                                       [](int row) { return Numbered("TxF", row, " (MHz)"); },
                                       60},
                                      15, 15);
  m_coefficients = new CAlignParamGrid(
      dialog, coefficientBox,
      {kTxFilter, 128, 1, 5, 1, 60, {}, [](int row) { return Numbered("Coef.", row); }, 50}, 15,
      15);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(frequencyBox);
  auto* right = new QVBoxLayout;
  right->addWidget(coefficientBox);
  right->addWidget(m_modify);
  layout->addLayout(right);
  // The lock state comes from the dialog and may already be open, so the grid and the button are
  // brought into line with it here and not assumed to start locked.
  ShowLock(m_txDialog.m_bCoefficientLock, *m_coefficients, m_modify);
  connect(m_modify, &QPushButton::clicked, this,
          [this] { ToggleLock(m_txDialog.m_bCoefficientLock, *m_coefficients, m_modify); });
}

// The frequencies are checked first; if they fail, the coefficients are not checked at all in this
// pass.
bool CTxCalibFreqPage::ValidatePage() {
  return m_frequencies->ValidateCells() && m_coefficients->ValidateCells();
}

// Both grids are offered the request first; the base class's handling runs only when
// SetGridDefault reports false.
void CTxCalibFreqPage::SetToDefault() {
  if (!SetGridDefault({m_frequencies, m_coefficients})) CAlignParamPage::SetToDefault();
}

CTxAlignIndexGrid::CTxAlignIndexGrid(CTxAlignDataPage& page, QWidget* placeholder)
    : CGridControl(kMatrixSize, 5, 5, true, true, placeholder,
                   [] {
                     std::vector<CGridColumn> columns;
                     // The headings count from 1 while the column index counts from 0, so index 0
                     // is headed F1 and index 6 F7.
                     for (int column = 0; column < kMatrixSize; ++column)
                       columns.push_back({GRID_CHECK, 15, Numbered("F", column + 1)});
                     return columns;
                   }()),
      m_page(page) {
  // Create runs in this body and not in the base constructor: by now m_page is bound, and virtual
  // calls reach the overrides of this class.
  Create(15, 25);
  SetGridPos(0, 0, true);
  show();
}

// The mark is derived from the dialog's selection each time, so the grid needs no copy of it that
// could drift.
void CTxAlignIndexGrid::SetCheck(int row, int column, CGridCheckBox* check) {
  check->setChecked(m_page.IsSelected(row, column));
}

void CTxAlignIndexGrid::OnCheckClicked(int row, int column, CGridCheckBox*) {
  m_page.Select(row, column);
}

// Titles run against the row index: row 0 is "Power 7" and row 6 is "Power 1". The stored
// selection is the row index, not the number in the title.
std::string CTxAlignIndexGrid::GetRowTitle(int row) {
  return Numbered("Power ", kMatrixSize - row);
}

int CTxAlignIndexGrid::GetRowTitleWidth() { return 50; }

CTxAlignDataPage::CTxAlignDataPage(CTxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent),
      m_txDialog(dialog),
      m_band1(new QCheckBox(tr("Band 1"), this)) {
  QGroupBox* indexBox = AlignGridBox(tr("Tx Alignment Data Index"), this, 220, 190);
  m_grid = new CTxAlignIndexGrid(*this, indexBox);
  auto* elementBox = new QGroupBox(tr("Tx Alignment Data Element"), this);
  auto* form = new QFormLayout(elementBox);
  // The position in this list is the coefficient type that Refresh passes to the decoders, so the
  // order must match theirs. A new type needs a label here as well as a larger kCoefficientTypes.
  const char* labels[kCoefficientTypes] = {"Loop Phase DAC Setting",
                                           "Quad Phase DAC Setting",
                                           "Loop Phase Sensitivity Setting",
                                           "Q DC Null",
                                           "I DC Null",
                                           "Q Gain",
                                           "I Gain"};
  for (int type = 0; type < kCoefficientTypes; ++type) {
    m_fields[type] = new QLineEdit(elementBox);
    m_fields[type]->setEnabled(false);
    form->addRow(tr(labels[type]), m_fields[type]);
  }
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(indexBox);
  left->addWidget(m_band1);
  layout->addLayout(left);
  layout->addWidget(elementBox);
  connect(m_band1, &QCheckBox::clicked, this, &CTxAlignDataPage::Refresh);
  // Refresh uses the check box, all the fields and the dialog's selection, so it can run only
  // after they are set up.
  Refresh();
}

bool CTxAlignDataPage::IsSelected(int row, int column) const {
  return m_txDialog.m_nSelectedRow == row && m_txDialog.m_nSelectedColumn == column;
}

// The old mark must be cleared before the indices are overwritten, since they are the only record
// of where it was. A cell for which the grid returns no controls is skipped, but the selection
// still changes. Choosing the selected cell again clears and sets the same box, so one cell stays
// marked.
void CTxAlignDataPage::Select(int row, int column) {
  int type = 0;
  if (CGridCellControls* previous =
          m_grid->LogicalToPhysical(m_txDialog.m_nSelectedRow, m_txDialog.m_nSelectedColumn, &type);
      previous && previous->check)
    previous->check->setChecked(false);
  m_txDialog.m_nSelectedRow = row;
  m_txDialog.m_nSelectedColumn = column;
  if (CGridCellControls* cell = m_grid->LogicalToPhysical(row, column, &type); cell && cell->check)
    cell->check->setChecked(true);
  Refresh();
}

void CTxAlignDataPage::Refresh() {
  const bool band1 = m_band1->isChecked();
  // The column comes before the row in the index, the reverse of the grid's argument order. Row 2,
  // column 4, titled "Power 5" and "F5", reads element [4][2] of 920, or of 921 with Band 1
  // checked.
  const CParamIndex element(band1 ? kTxMatrixBand1 : kTxMatrix, m_txDialog.m_nSelectedColumn,
                            m_txDialog.m_nSelectedRow);
  // The two matrices have separate decoders, so the record and the decoder must be chosen by the
  // same band1 value.
  const auto* record = static_cast<const std::uint8_t*>(Dialog().WorkingCopy()[element]);
  for (int type = 0; type < kCoefficientTypes; ++type)
    m_fields[type]->setText(QString::number(band1 ? CAlignParamStore::Get921Coef(type, record)
                                                  : CAlignParamStore::Get920Coef(type, record)));
}

CTxOtherAlignDataPage::CTxOtherAlignDataPage(CTxParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent),
      m_bias(new CAlignValueEdit(dialog, CParamIndex(kTxBias), this)) {
  auto* box = new QGroupBox(tr("Other Tx Alignment Parameters"), this);
  auto* form = new QFormLayout(box);
  form->addRow(tr("Tx Bias"), m_bias);
  (new QVBoxLayout(this))->addWidget(box);
  m_bias->ShowValue();
  m_bias->setReadOnly(true);
}
