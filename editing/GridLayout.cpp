// The grid's sizes and places: its columns, row titles and row buttons measured in the grid's
// font and widened to what they show, its frame on the placeholder, and every control of the
// window at its place.

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;

namespace {

// The row height unless a grid names its own, and the width of a spin cell's buttons, as drawn
// for the small system font.
constexpr int kDefaultRowHeight = 24;
constexpr int kSpinWidth = 16;
// The least room between a row title and its row, as drawn for the small system font.
constexpr int kRowTitleGap = 6;

}  // namespace

// The sizes the grid was given are drawn for the small system font; they become pixels of the
// grid's font, and a row title, row button or column title is never narrower than its text.
void CGridControl::Create(int x, int y) {
  m_drawnOrigin = QPoint(x, y);
  m_created = true;
  Measure();
  PlaceFrame();
  SetBars();
}

void CGridControl::Measure() {
  const platform::qt::DialogUnits units(*this);
  m_origin = QPoint(units.PixelsX(m_drawnOrigin.x()), units.PixelsY(m_drawnOrigin.y()));
  // On a group box the grid keeps clear of its frame and title, whatever their font.
  if (m_placeholder) {
    const QRect inside = m_placeholder->contentsRect();
    m_origin = QPoint(std::max(m_origin.x(), inside.left()), std::max(m_origin.y(), inside.top()));
  }
  m_cellHeight = platform::qt::EntryHeight(*this);
  m_rowHeight =
      std::max(units.PixelsY(GetRowHeight() ? GetRowHeight() : kDefaultRowHeight), m_cellHeight);
  m_columnGap = units.PixelsX(GetColumnGap());
  m_rowTitleGap = std::max(m_columnGap, units.PixelsX(kRowTitleGap));
  m_rowGap = units.PixelsY(GetRowGap());
  m_spinWidth = units.PixelsX(kSpinWidth);
  m_barThickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  m_rowTitleWidth = GetRowTitleWidth() ? units.PixelsX(GetRowTitleWidth()) : 0;
  if (m_rowTitleWidth)
    for (int row = 0; row < m_MaxRow; ++row)
      m_rowTitleWidth = std::max(
          m_rowTitleWidth, platform::qt::LabelWidth(*this, FromProgramText(GetRowTitle(row))));
  m_rowCheckWidth =
      GetRowCheckWidth() ? std::max(units.PixelsX(GetRowCheckWidth()), WidestRowCheck()) : 0;
  m_widths.clear();
  for (const CGridColumn& column : m_columns) {
    int width = units.PixelsX(column.width);
    if (GetTitleRows())
      width = std::max(width, platform::qt::LabelWidth(*this, FromProgramText(column.title)));
    m_widths.push_back(width);
  }
}

// A new font gives new sizes.
void CGridControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange || !m_created) return;
  Measure();
  PlaceFrame();
  SetGridPos(m_firstRow, m_firstColumn, true);
  FitWindowToRoom();
}

bool CGridControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_placeholder && event->type() == QEvent::Resize) FitWindowToRoom();
  return QWidget::eventFilter(watched, event);
}

// Only a grid that scrolls sideways over no more columns than a window can hold widens its
// window, and never while a cell holds typed text or a refused value locks the grid: re-creating
// the cells would lose it.
void CGridControl::FitWindowToRoom() {
  if (!m_created || !m_placeholder || !m_hasHorizontalBar || m_MaxCol <= m_givenWindowColumns ||
      m_MaxCol > MAX_COL)
    return;
  const int room = m_placeholder->contentsRect().right() + 1 - m_origin.x();
  const int columns = CellsX() + CellsWidth(m_MaxCol) <= room ? m_MaxCol : m_givenWindowColumns;
  if (columns == m_windowColumns || !m_columnScrolling || IsAnyCellModified()) return;
  m_windowColumns = columns;
  PlaceFrame();
  SetGridPos(m_firstRow, m_firstColumn, true);
  SetBars();
}

bool CGridControl::IsAnyCellModified() const {
  for (const auto& row : m_cells)
    for (const CGridCellControls& cell : row)
      if ((cell.edit && cell.edit->isModified()) || (cell.text && cell.text->isModified()))
        return true;
  return false;
}

// The widest run of window columns, so that no window position reaches past the grid.
int CGridControl::CellsWidth(int windowColumns) const {
  int widest = 0;
  for (int first = 0; first + windowColumns <= std::max(m_MaxCol, windowColumns); ++first) {
    int width = 0;
    for (int c = first; c < std::min(first + windowColumns, m_MaxCol); ++c)
      width += m_widths[c] + m_columnGap;
    widest = std::max(widest, width);
  }
  return widest;
}

int CGridControl::TitleX() const { return m_columnGap + (m_hasVerticalBar ? m_barThickness : 0); }

int CGridControl::RowHeaderEnd() const {
  return TitleX() + (m_rowTitleWidth ? m_rowTitleWidth + m_rowTitleGap : m_columnGap);
}

int CGridControl::CellsX() const {
  return RowHeaderEnd() + (m_rowCheckWidth ? m_rowCheckWidth + 2 : 0);
}

// The placeholder keeps room for the window the grid was made with; a wider window showing
// every column only takes room the placeholder has.
void CGridControl::PlaceFrame() {
  const int width = CellsX() + CellsWidth(m_windowColumns);
  const int rowsBottom = (GetTitleRows() + m_windowRows) * (m_rowHeight + m_rowGap);
  const int height = m_rowGap + rowsBottom + (m_hasHorizontalBar ? m_barThickness : 0);
  setGeometry(QRect(m_origin, QSize(width, height)));
  // The placeholder's own needs (a group box's title) stay met: its minimum replaces them.
  if (m_placeholder) {
    const QMargins frame = m_placeholder->contentsMargins();
    const QSize own = m_placeholder->minimumSizeHint().expandedTo(m_placeholder->minimumSize());
    const int needed = CellsX() + CellsWidth(m_givenWindowColumns);
    m_placeholder->setMinimumSize(std::max(own.width(), m_origin.x() + needed + frame.right()),
                                  std::max(own.height(), m_origin.y() + height + frame.bottom()));
  }

  const int left = m_columnGap + (m_rowTitleWidth ? m_rowTitleWidth + m_rowTitleGap : 0) +
                   (m_hasVerticalBar ? m_columnGap + m_barThickness : 0);
  m_horizontalBar->setGeometry(left, rowsBottom, width - left, m_barThickness);
  m_verticalBar->setGeometry(0, GetTitleRows() * (m_rowHeight + m_rowGap), m_barThickness,
                             m_windowRows * (m_rowHeight + m_rowGap));
}

// A row's check box, or its button as wide as the widest row's text.
int CGridControl::WidestRowCheck() {
  if (GetRowCheckStyle() == 1) return m_rowChecks[0]->sizeHint().width();
  int widest = 0;
  for (int row = 0; row < m_MaxRow; ++row) {
    m_rowButtons[0]->setText(FromProgramText(GetRowCheckText(row)));
    widest = std::max(widest, platform::qt::ButtonWidth(*m_rowButtons[0]));
  }
  return widest;
}

// A text the window now shows that its space cannot hold widens that space: the cells' column,
// the row titles or the row buttons. True when anything grew.
bool CGridControl::WidenToContents() {
  bool grew = false;
  const auto widen = [&grew](int& width, int needed) {
    if (needed <= width) return;
    width = needed;
    grew = true;
  };
  for (int i = 0; i < m_windowRows; ++i) {
    if (m_rowTitleWidth && m_rowTitles[i]->isVisibleTo(this))
      widen(m_rowTitleWidth, platform::qt::LabelWidth(*this, m_rowTitles[i]->text()));
    if (m_rowCheckWidth && m_rowButtons[i]->isVisibleTo(this))
      widen(m_rowCheckWidth, platform::qt::ButtonWidth(*m_rowButtons[i]));
    for (int j = 0; j < m_windowColumns && m_firstColumn + j < m_MaxCol; ++j)
      widen(m_widths[m_firstColumn + j], CellWidth(m_cells[i][j]));
  }
  return grew;
}

int CGridControl::CellWidth(const CGridCellControls& cell) const {
  if (cell.combo) return platform::qt::ComboWidth(*cell.combo);
  if (cell.edit) return platform::qt::EditWidth(*cell.edit) + (cell.spin ? m_spinWidth : 0);
  if (cell.text) return platform::qt::EditWidth(*cell.text);
  if (cell.check) return cell.check->sizeHint().width();
  return 0;
}

// Every control of the window at its place: titles above their columns, each row's title and
// button, then its cells from left to right, a hidden cell taking no room.
void CGridControl::PlaceWindow() {
  int x = CellsX();
  for (int j = 0; j < m_windowColumns; ++j) {
    const int c = m_firstColumn + j;
    if (c >= m_MaxCol) break;
    m_columnTitles[j]->setGeometry(x, 0, m_widths[c], m_rowHeight);
    if (IsColumnTitleVisible(c)) x += m_widths[c] + m_columnGap;
  }
  int y = GetTitleRows() ? m_rowGap + m_rowHeight : 0;
  // The entries sit in the middle of a taller row.
  const int cellTop = (m_rowHeight - m_cellHeight) / 2;
  for (int i = 0; i < m_windowRows; ++i) {
    m_rowTitles[i]->setGeometry(TitleX(), y, m_rowTitleWidth, m_rowHeight);
    x = RowHeaderEnd();
    if (m_rowCheckWidth) {
      m_rowButtons[i]->setGeometry(x, y + cellTop, m_rowCheckWidth, m_cellHeight);
      m_rowChecks[i]->setGeometry(x, y, m_rowCheckWidth, m_rowHeight);
      x += m_rowCheckWidth + 2;
    }
    for (int j = 0; j < m_windowColumns; ++j) {
      const CGridCellControls& cell = m_cells[i][j];
      const int c = m_firstColumn + j;
      if (!cell.Focusable()) continue;
      const int width = m_widths[c];
      if (cell.combo) cell.combo->setGeometry(x, y + cellTop, width, m_cellHeight);
      if (cell.check) cell.check->setGeometry(x, y, width, m_rowHeight);
      if (cell.text) cell.text->setGeometry(x, y + cellTop, width, m_cellHeight);
      if (cell.edit)
        cell.edit->setGeometry(x, y + cellTop, cell.spin ? width - m_spinWidth : width,
                               m_cellHeight);
      if (cell.spin)
        cell.spin->setGeometry(x + width - m_spinWidth, y + cellTop, m_spinWidth, m_cellHeight);
      x += width + m_columnGap;
    }
    y += m_rowHeight + m_rowGap;
  }
}
