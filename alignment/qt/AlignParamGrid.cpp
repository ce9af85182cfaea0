/*
 * Shows one alignment parameter as a grid and carries text between its cells and the dialog's
 * working copy. Element turns a cell into a parameter index and CellOf turns an index back, so
 * display, commit, enabling and focus share one mapping. SetEditText fills an edit from the
 * working copy; OnEditChanged and ValidateCells both go through CommitCell, which hands typed text
 * to the dialog and lets the grid scroll only if it was accepted. After a refusal,
 * ShowPendingDefault frees the grid again.
 */
#include "alignment/qt/AlignParamGrid.h"

#include <QGroupBox>

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamDialog.h"
#include "editing/GridCells.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

QGroupBox* AlignGridBox(const QString& title, QWidget* parent, int width, int height) {
  auto* box = new QGroupBox(title, parent);
  // The units are taken from the box itself, so it has to exist before its minimum size can be
  // worked out.
  const platform::qt::DialogUnits units(*box);
  box->setMinimumSize(units.PixelsX(width), units.PixelsY(height));
  return box;
}

// Static because it runs while the base class is being built, before m_shape exists. Titles are
// all or none: a list that is not empty but shorter than the column count makes at() throw.
std::vector<CGridColumn> CAlignParamGrid::Columns(const Shape& shape) {
  std::vector<CGridColumn> columns;
  for (int column = 0; column < shape.columns; ++column)
    columns.push_back({GRID_EDIT, shape.columnWidth,
                       shape.columnTitles.empty()
                           ? std::string()
                           : shape.columnTitles.at(static_cast<std::size_t>(column))});
  return columns;
}

// The base is initialised before the members, so it reads `shape` while it is still whole; only
// then is it moved into m_shape.
CAlignParamGrid::CAlignParamGrid(CAlignParamDialog& dialog, QWidget* placeholder, Shape shape,
                                 int x, int y)
    : CGridControl(shape.rows, shape.visibleRows, shape.visibleColumns,
                   shape.rows > shape.visibleRows, shape.columns > shape.visibleColumns,
                   placeholder, Columns(shape)),
      m_dialog(dialog),
      m_shape(std::move(shape)) {
  // Done in the body, when m_dialog and m_shape are set and the overrides that use them can be
  // called.
  Create(x, y);
  SetGridPos(0, 0, true);
  show();
}

// For parameter 5, row 2 gives 5.2 in a one-column grid; row 2, column 1 gives 5.2.1 in a wider
// one.
CParamIndex CAlignParamGrid::Element(int row, int column) const {
  return m_shape.columns == 1 ? CParamIndex(m_shape.number, row)
                              : CParamIndex(m_shape.number, row, column);
}

// The reverse of Element. The outputs stay untouched when the parameter differs, but are written
// even when the range check then fails, so use them only on true.
bool CAlignParamGrid::CellOf(const CParamIndex& index, int* row, int* column) const {
  if (index.GetIndex() != m_shape.number) return false;
  *row = index.GetSubIndex1();
  *column = m_shape.columns == 1 ? 0 : index.GetSubIndex2();
  return *row >= 0 && *row < m_shape.rows && *column >= 0 && *column < m_shape.columns;
}

void CAlignParamGrid::SetLocked(bool locked) {
  m_locked = locked;
  Redraw();
}

CParamIndex CAlignParamGrid::GetCellIndex(int row, int column) { return Element(row, column); }

void CAlignParamGrid::SetEditText(int row, int column, CGridEdit* edit) {
  std::string text;
  m_dialog.WorkingCopy().GetText(Element(row, column), text);
  edit->setText(platform::qt::FromProgramText(text));
  // The edit now matches the working copy, so CommitCell passes over it until the user types.
  edit->setModified(false);
}

void CAlignParamGrid::OnEditChanged(int row, int column, CGridEdit* edit) {
  CommitCell(row, column, edit);
}

// Only a cell the user typed into is committed: a cell that shows the store's own text holds
// nothing new, and storing its text again would turn the value into the text's reading of it
// (an odd channel of the 800 MHz band becomes the even one below). A committed value is shown
// as the store holds it (a frequency in its canonical form).
bool CAlignParamGrid::CommitCell(int row, int column, CGridEdit* edit) {
  if (!edit->isModified()) return true;
  const bool committed = m_dialog.CommitTypedValue(Element(row, column), edit, edit->text());
  EnableScrolling(committed);
  // After a refusal the edit is not refilled here: it stays modified and the next ValidateCells
  // tries it again.
  if (committed) SetEditText(row, column, edit);
  return committed;
}

bool CAlignParamGrid::IsCellEnabled(int row, int column) {
  return !m_locked && m_dialog.WorkingCopy().IsEditable(Element(row, column));
}

std::string CAlignParamGrid::GetRowTitle(int row) { return m_shape.rowTitle(row); }

int CAlignParamGrid::GetRowTitleWidth() { return m_shape.rowTitleWidth; }

bool CAlignParamGrid::ValidateCells() {
  for (int windowRow = 0; windowRow < m_shape.visibleRows; ++windowRow)
    for (int windowColumn = 0; windowColumn < m_shape.visibleColumns; ++windowColumn) {
      // Window positions are turned into logical ones: with first row 4, window row 1 is row 5.
      const int row = GetFirstRow() + windowRow;
      const int column = GetFirstColumn() + windowColumn;
      int type = 0;
      CGridCellControls* cell = LogicalToPhysical(row, column, &type);
      // A position without a cell or an edit is skipped and does not count as a refusal.
      if (cell && cell->edit && !CommitCell(row, column, cell->edit)) return false;
    }
  return true;
}

void CAlignParamGrid::ShowPendingDefault() {
  int row = 0;
  int column = 0;
  EnableScrolling(true);
  // The redraw comes before the focus moves, so the default is put in place of the refused text
  // first.
  Redraw();
  if (CellOf(m_dialog.PendingIndex(), &row, &column)) SetGridFocus(row, column);
}
