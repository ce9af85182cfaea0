// The grid's scrolling: its two bars, the requests that move its window, the focus moved first
// so that an edited cell commits, and the lock a refused value puts on scrolling and spins.

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

#include "editing/GridCells.h"
#include "editing/GridControl.h"

// A bar's own movement is replaced by the grid's: the grid moves its window by the request and
// puts the thumb where the window is.
void CGridControl::ConnectBar(QScrollBar* bar, bool vertical) {
  connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
    int code = SB_THUMBTRACK;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
      default:
        break;
    }
    // A wheel turned over the bar moves the thumb with no button held: the move ends there.
    if (code == SB_THUMBTRACK && !bar->isSliderDown()) code = SB_THUMBPOSITION;
    Scroll(vertical, code, bar->sliderPosition());
    if (code != SB_THUMBTRACK) Scroll(vertical, SB_ENDSCROLL, 0);
    bar->setSliderPosition(vertical ? m_firstRow : m_firstColumn);
  });
  connect(bar, &QAbstractSlider::sliderReleased, this,
          [this, vertical] { Scroll(vertical, SB_ENDSCROLL, 0); });
}

// A window that holds every column has nothing to scroll sideways: its bar is not shown.
void CGridControl::SetBars() {
  const bool showBars = ShowScrollBars();
  if (m_hasHorizontalBar) {
    m_horizontalBar->setRange(0, std::max(0, m_MaxCol - m_windowColumns));
    m_horizontalBar->setValue(m_firstColumn);
  }
  m_horizontalBar->setEnabled(m_hasHorizontalBar && m_columnScrolling);
  m_horizontalBar->setVisible(m_hasHorizontalBar && showBars &&
                              m_windowColumns == m_givenWindowColumns);
  if (m_hasVerticalBar) {
    m_verticalBar->setRange(0, std::max(0, m_MaxRow - m_windowRows));
    m_verticalBar->setValue(m_firstRow);
  }
  m_verticalBar->setEnabled(m_hasVerticalBar && m_rowScrolling);
  m_verticalBar->setVisible(m_hasVerticalBar && showBars);
}

void CGridControl::SetThumb(QScrollBar* bar, int position) {
  if (bar == m_verticalBar ? m_hasVerticalBar : m_hasHorizontalBar) bar->setValue(position);
}

void CGridControl::EnableScrolling(bool enable) {
  m_rowScrolling = m_columnScrolling = enable;
  m_horizontalBar->setEnabled(enable && m_hasHorizontalBar);
  m_verticalBar->setEnabled(enable && m_hasVerticalBar);
}

// A spin of a disabled cell stays disabled: stepping would change what its edit may not.
void CGridControl::EnableSpins(bool enable) {
  m_spinsEnabled = enable;
  for (auto& row : m_cells)
    for (CGridCellControls& cell : row)
      if (cell.spin) cell.spin->setEnabled(enable && cell.spin->Buddy().isEnabled());
}

void CGridControl::OnVScroll(int code, int thumbPosition) { Scroll(true, code, thumbPosition); }

void CGridControl::Scroll(bool vertical, int code, int thumbPosition) {
  const auto locked = [this, vertical] { return !(vertical ? m_rowScrolling : m_columnScrolling); };
  if (locked()) return;
  if (code == SB_ENDSCROLL) {
    SetGridFocus(m_firstRow, m_firstColumn);
    return;
  }
  // What was typed commits first: a value refused holds the window where it is, as it holds the
  // page.
  FocusForScroll(vertical, code);
  if (!locked()) CommitFocusedCell();
  if (locked()) return;
  int& first = vertical ? m_firstRow : m_firstColumn;
  const int window = vertical ? m_windowRows : m_windowColumns;
  const int max = std::max(0, (vertical ? m_MaxRow : m_MaxCol) - window);
  switch (code) {
    case SB_LINEUP:
      if (first > 0) --first;
      break;
    case SB_LINEDOWN:
      if (first < max) ++first;
      break;
    case SB_PAGEUP:
      first = std::max(0, first - (window - 1));
      break;
    case SB_PAGEDOWN:
      first = std::min(max, first + (window - 1));
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      first = std::clamp(thumbPosition, 0, max);
      break;
    case SB_TOP:
      first = 0;
      break;
    case SB_BOTTOM:
      first = max;
      break;
    default:
      break;
  }
}

// Before the window moves the focus goes to the top-left cell, or to its neighbour when the
// top-left cell has it, so that an edited value commits before its control is re-created.
void CGridControl::FocusForScroll(bool vertical, int code) {
  CGridCellControls& topLeft = m_cells[0][0];
  const int type = GetCellType(m_firstRow, m_firstColumn);
  Require(type >= GRID_COMBO && type <= GRID_TEXT, "CGridControl::SetGridFocus: Unknown grid type");
  QWidget* focused = QApplication::focusWidget();
  const bool topLeftFocused =
      focused && (focused == topLeft.Focusable() || focused == topLeft.spin);
  int row = m_firstRow, column = m_firstColumn;
  if (topLeftFocused) {
    int& moved = vertical ? row : column;
    const int limit = vertical ? m_MaxRow : m_MaxCol;
    if (moved + 1 < limit)
      ++moved;
    else if (moved > 0)
      --moved;
  }
  if (type == GRID_COMBO && (!vertical || !topLeftFocused)) return;
  if (!vertical && (type == GRID_CHECK || type == GRID_TEXT) &&
      (code == SB_THUMBPOSITION || code == SB_THUMBTRACK))
    return;
  int ignored = 0;
  CGridCellControls* chosen = LogicalToPhysical(row, column, &ignored);
  QWidget* control = chosen ? chosen->Focusable() : nullptr;
  // With no control to take it, the grid takes the focus: an edited cell still commits.
  (control ? control : static_cast<QWidget*>(this))->setFocus();
}

// A cell that kept the focus for the scroll (a list at the top-left corner keeps it where it is)
// commits what was typed into it: the layout that follows makes the cells again without a commit.
void CGridControl::CommitFocusedCell() {
  int windowRow = 0, windowColumn = 0;
  CGridCellControls* cell = CellOfControl(QApplication::focusWidget(), &windowRow, &windowColumn);
  if (cell && cell->edit && cell->edit->isModified())
    ReportEdit(m_firstRow + windowRow, m_firstColumn + windowColumn, cell->edit);
}
