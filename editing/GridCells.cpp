/*
 * Carries what the user does in a grid's cell widgets to the grid. A cell knows its place in the
 * window, and the grid's first row and column turn that into a logical position at the time of the
 * report. Reports pass through LiveGrid, which is null for a retired cell or while the grid
 * accepts none, and are then dropped. Taking the focus makes a check box, combo or edit the
 * current cell, and leaving a combo or a changed edit reports it.
 */
#include "editing/GridCells.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

#include "editing/GridControl.h"

CGridControl* CGridCell::LiveGrid() const {
  return !m_retired && m_grid.AcceptsCellReports() ? &m_grid : nullptr;
}

// Window row 2 with first row 10 is logical row 12; after scrolling, the same widget stands for
// another row.
int CGridCell::LogicalRow() const { return m_windowRow + m_grid.GetFirstRow(); }
int CGridCell::LogicalColumn() const { return m_windowColumn + m_grid.GetFirstColumn(); }

void CGridCell::ShowStoredValue() const {
  if (CGridControl* grid = LiveGrid()) grid->ShowStoredCell(m_windowRow, m_windowColumn);
}

void CGridCell::MakeCurrent() const {
  if (CGridControl* grid = LiveGrid()) grid->SetCurrentCell(LogicalRow(), LogicalColumn());
}

CGridCheckBox::CGridCheckBox(CGridControl& grid, int windowRow, int windowColumn, QWidget* parent)
    : QCheckBox(parent), CGridCell(grid, windowRow, windowColumn) {
  connect(this, &QCheckBox::clicked, this, [this] {
    if (CGridControl* live = LiveGrid()) live->OnCheckClicked(LogicalRow(), LogicalColumn(), this);
  });
}

void CGridCheckBox::focusInEvent(QFocusEvent* event) {
  QCheckBox::focusInEvent(event);
  MakeCurrent();
}

CGridComboBox::CGridComboBox(CGridControl& grid, int windowRow, int windowColumn, QWidget* parent)
    : QComboBox(parent), CGridCell(grid, windowRow, windowColumn) {
  connect(this, &QComboBox::activated, this, [this] {
    // Set before the report, because ReportCombo takes the path of a changed value only when the
    // combo says it was chosen.
    m_chosen = true;
    ReportChange();
  });
}

void CGridComboBox::ReportChange() {
  if (CGridControl* grid = LiveGrid()) grid->ReportCombo(LogicalRow(), LogicalColumn(), this);
}

void CGridComboBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  MakeCurrent();
}

void CGridComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Unlike an edit, a combo reports even when nothing was chosen; ReportCombo can then commit the
  // stored value again, which has it checked.
  if (IsLeaving(*this, *event)) ReportChange();
}

// Every grid edit takes Ctrl+Enter as a line break.
CGridEdit::CGridEdit(CGridControl& grid, int windowRow, int windowColumn, bool cyrillic,
                     QWidget* parent)
    : CCyrillicEdit(cyrillic, parent), CGridCell(grid, windowRow, windowColumn) {
  EnableLineBreaks();
}

void CGridEdit::focusInEvent(QFocusEvent* event) {
  CCyrillicEdit::focusInEvent(event);
  MakeCurrent();
}

void CGridEdit::focusOutEvent(QFocusEvent* event) {
  CCyrillicEdit::focusOutEvent(event);
  if (isModified() && IsLeaving(*this, *event)) ReportChange();
}

void CGridEdit::ReportChange() {
  if (CGridControl* grid = LiveGrid()) grid->OnEditChanged(LogicalRow(), LogicalColumn(), this);
}

void CGridEdit::keyPressEvent(QKeyEvent* event) {
  // With a spin attached, Up and Down step the value and go no further; other keys reach the edit
  // as usual.
  if (m_spin && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    m_spin->Step(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  CCyrillicEdit::keyPressEvent(event);
}

CGridTextEdit::CGridTextEdit(CGridControl& grid, int windowRow, int windowColumn, int variant,
                             QWidget* parent)
    : CGridEdit(grid, windowRow, windowColumn, false, parent), m_variant(variant) {}

void CGridTextEdit::ReportChange() {
  if (CGridControl* grid = LiveGrid()) grid->OnTextCellChanged(LogicalRow(), LogicalColumn(), this);
}

// The arrows take no focus: the edit keeps it, and commits when the user leaves the cell.
CGridSpin::CGridSpin(CGridControl& grid, int windowRow, int windowColumn, CGridEdit& buddy,
                     QWidget* parent)
    : QWidget(parent),
      CGridCell(grid, windowRow, windowColumn),
      m_buddy(buddy),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  for (QToolButton* arrow : {m_up, m_down}) arrow->setFocusPolicy(Qt::NoFocus);
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

// The arrows share the cell's height, however small the grid's rows are.
void CGridSpin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower arrow takes the odd pixel: a height of 17 is shared as 8 and 9.
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  m_down->setGeometry(0, half, width(), height() - half);
}

void CGridSpin::SetRange(int lower, int upper) {
  // The bounds may come in either order, but std::clamp needs the lower one first. Setting the
  // position again pulls it into the new range: 50 becomes 20 when the range is 0 to 20.
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  SetPosition(m_position);
}

void CGridSpin::SetPosition(int position) { m_position = std::clamp(position, m_lower, m_upper); }

// A typed value is committed first; a value the rule refuses stops the step.
void CGridSpin::Step(int delta) {
  if (!isEnabled() || !LiveGrid()) return;
  if (m_buddy.isModified()) {
    LiveGrid()->OnEditChanged(LogicalRow(), LogicalColumn(), &m_buddy);
    // AfterCellCommit marks a refused text as modified again, so a mark still there stops the
    // step. The commit may also have retired this cell, so LiveGrid is asked anew.
    if (m_buddy.isModified() || !LiveGrid()) return;
  }
  // At the end of the range the position stays as it is, yet OnSpinChanged is still called.
  SetPosition(m_position + delta);
  LiveGrid()->OnSpinChanged(LogicalRow(), LogicalColumn(), &m_buddy, this);
}
