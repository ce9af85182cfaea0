#include "editing/GridControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "editing/GridCells.h"
#include "editing/ParameterDlg.h"
#include "model/RulesError.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

using platform::qt::FromProgramText;

namespace {

// The row height unless a grid names its own, and the width of a spin cell's buttons, as drawn
// for the small system font.
constexpr int kDefaultRowHeight = 24;
constexpr int kSpinWidth = 16;
// Window columns past the fifth have no control ids.
constexpr int kColumnsWithIds = 5;
// The least room between a row title and its row, as drawn for the small system font.
constexpr int kRowTitleGap = 6;

// A row check box that only reports its click: the grid sets its state at the next layout.
class CRowCheck : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};

void Require(bool condition, const char* text) {
  if (!condition) throw std::string(text);
}

}  // namespace

QWidget* CGridCellControls::Focusable() const {
  if (combo) return combo;
  if (edit) return edit;
  if (check) return check;
  return text;
}

CGridControl::CGridControl(int maxRow, int windowRows, int windowColumns, bool verticalBar,
                           bool horizontalBar, QWidget* placeholder,
                           std::vector<CGridColumn> columns)
    : QWidget(placeholder),
      m_MaxRow(maxRow),
      m_MaxCol(static_cast<int>(columns.size())),
      m_windowRows(windowRows),
      m_givenWindowColumns(windowColumns),
      m_windowColumns(windowColumns),
      m_hasVerticalBar(verticalBar),
      m_hasHorizontalBar(horizontalBar),
      m_placeholder(placeholder),
      m_columns(std::move(columns)) {
  Require(windowRows <= MAX_ROW, "CGridControl::CGridControl: PhyRows > MAX_ROW");
  Require(windowColumns <= MAX_COL, "CGridControl::CGridControl: PhyCols > MAX_COL");
  for (int i = 0; i < MAX_ROW; ++i) {
    m_rowButtons[i] = new QPushButton(this);
    m_rowChecks[i] = new CRowCheck(this);
    m_rowTitles[i] = new QLabel(this);
    for (QWidget* header :
         {static_cast<QWidget*>(m_rowButtons[i]), static_cast<QWidget*>(m_rowChecks[i]),
          static_cast<QWidget*>(m_rowTitles[i])})
      header->hide();
    connect(m_rowButtons[i], &QPushButton::clicked, this, [this, i] { OnRowButtonClicked(i); });
    connect(m_rowChecks[i], &QCheckBox::clicked, this, [this, i] { OnRowButtonClicked(i); });
  }
  for (QLabel*& title : m_columnTitles) {
    title = new QLabel(this);
    title->hide();
  }
  m_horizontalBar = new QScrollBar(Qt::Horizontal, this);
  m_verticalBar = new QScrollBar(Qt::Vertical, this);
  ConnectBar(m_horizontalBar, false);
  ConnectBar(m_verticalBar, true);
  if (m_placeholder) m_placeholder->installEventFilter(this);
}

// The cells go first, while they can still tell that their grid takes no more reports.
CGridControl::~CGridControl() {
  m_layingOut = true;
  for (auto& row : m_cells)
    for (CGridCellControls& cell : row)
      for (QWidget* control : {static_cast<QWidget*>(cell.spin), static_cast<QWidget*>(cell.edit),
                               static_cast<QWidget*>(cell.check), static_cast<QWidget*>(cell.combo),
                               static_cast<QWidget*>(cell.text)})
        delete control;
}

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
    Scroll(vertical, code, bar->sliderPosition());
    if (code != SB_THUMBTRACK) Scroll(vertical, SB_ENDSCROLL, 0);
    bar->setSliderPosition(vertical ? m_firstRow : m_firstColumn);
  });
  connect(bar, &QAbstractSlider::sliderReleased, this,
          [this, vertical] { Scroll(vertical, SB_ENDSCROLL, 0); });
}

// The sizes the grid was given are drawn for the small system font; they become pixels of the
// grid's font, and a row title, row button or column title is never narrower than its text.
void CGridControl::Create(int x, int y) {
  m_drawnOrigin = QPoint(x, y);
  m_created = true;
  Measure();
  PlaceFrame();
  SetBars();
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

void CGridControl::SetGridPos(int firstRow, int firstColumn, bool relayout) {
  Require(firstRow < m_MaxRow, "CGridControl::SetGridPos Row >= MaxRow");
  Require(firstColumn < m_MaxCol, "CGridControl::SetGridPos Col >= MaxCol");
  firstRow = std::clamp(firstRow, 0, std::max(0, m_MaxRow - m_windowRows));
  firstColumn = std::clamp(firstColumn, 0, std::max(0, m_MaxCol - m_windowColumns));
  const bool sameWindow = firstRow == m_firstRow && firstColumn == m_firstColumn;
  m_firstRow = firstRow;
  m_firstColumn = firstColumn;
  if (m_firstLayoutPending) {
    m_firstLayoutPending = false;
    relayout = true;
  }
  SetThumb(m_verticalBar, m_firstRow);
  SetThumb(m_horizontalBar, m_firstColumn);
  QWidget* target = m_placeholder ? m_placeholder : this;
  target->setVisible(IsAnyCellVisible());

  // The cells go without committing: a scroll has already moved the focus, and so committed.
  // A redraw of the same window gives the focus back to the same place.
  int focusRow = -1, focusColumn = -1;
  CellOfControl(QApplication::focusWidget(), &focusRow, &focusColumn);
  m_layingOut = true;
  if (focusRow >= 0) setFocus();
  for (auto& row : m_cells)
    for (CGridCellControls& cell : row) RetireCell(cell);

  try {
    if (GetTitleRows() && relayout) FillColumnTitles();
    for (int i = 0; i < m_windowRows; ++i) {
      const int r = m_firstRow + i;
      FillRowHeader(i, r, relayout);
      for (int j = 0; j < m_windowColumns && r < m_MaxRow; ++j) {
        const int c = m_firstColumn + j;
        if (c >= m_MaxCol || !IsCellVisible(r, c)) continue;  // a hidden cell takes no room
        CreateCell(i, j, r, c);
      }
    }
  } catch (...) {
    m_layingOut = false;
    throw;
  }
  if (WidenToContents()) PlaceFrame();
  PlaceWindow();
  m_layingOut = false;
  update();
  if (sameWindow && focusRow >= 0)
    if (QWidget* control = m_cells[focusRow][focusColumn].Focusable()) control->setFocus();
}

void CGridControl::FillColumnTitles() {
  for (int j = 0; j < MAX_COL; ++j) {
    QLabel* title = m_columnTitles[j];
    const int c = m_firstColumn + j;
    if (j >= m_windowColumns || c >= m_MaxCol) {
      title->hide();
      continue;
    }
    title->setText(FromProgramText(m_columns[c].title));
    title->setVisible(IsColumnTitleVisible(c));
  }
}

void CGridControl::FillRowHeader(int i, int r, bool relayout) {
  QLabel* title = m_rowTitles[i];
  if (!m_rowTitleWidth) {
    title->hide();
  } else if (relayout) {
    if (r < m_MaxRow) {
      title->setAlignment((IsRowTitleLeftAligned() ? Qt::AlignLeft : Qt::AlignRight) |
                          Qt::AlignVCenter);
      title->setText(FromProgramText(GetRowTitle(r)));
      title->setVisible(IsRowTitleVisible(r));
    } else {
      title->hide();
    }
  }

  QPushButton* button = m_rowButtons[i];
  QCheckBox* check = m_rowChecks[i];
  if (!m_rowCheckWidth || r >= m_MaxRow) {
    button->hide();
    check->hide();
    return;
  }
  const bool checkStyle = GetRowCheckStyle() == 1;
  QAbstractButton* shown = checkStyle ? static_cast<QAbstractButton*>(check) : button;
  (checkStyle ? static_cast<QAbstractButton*>(button) : check)->hide();
  if (checkStyle)
    check->setChecked(GetRowCheckText(r) != "0");
  else
    button->setText(FromProgramText(GetRowCheckText(r)));
  shown->setVisible(IsRowCheckVisible(r));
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

void CGridControl::CreateCell(int i, int j, int r, int c) {
  const int type = GetCellType(r, c);
  const bool enabled = IsCellEnabled(r, c);
  CGridCellControls& cell = m_cells[i][j];
  QWidget* control = nullptr;
  switch (type) {
    case GRID_COMBO:
      cell.combo = new CGridComboBox(*this, i, j, this);
      control = cell.combo;
      break;
    case GRID_EDIT:
    case GRID_SPIN:
      cell.edit = new CGridEdit(*this, i, j, IsCyrillicCell(i, j), this);
      cell.edit->setReadOnly(IsCellReadOnly(r, c));
      control = cell.edit;
      break;
    case GRID_CHECK:
      cell.check = new CGridCheckBox(*this, i, j, this);
      control = cell.check;
      break;
    case GRID_TEXT:
      cell.text = new CGridTextEdit(*this, i, j, 0, this);
      control = cell.text;
      break;
    default:
      throw std::string("CGridControl::SetGridPos invalid EGridType");
  }
  control->setObjectName(QStringLiteral("gridcell%1").arg(GetGridId(i, j, type)));
  control->setEnabled(enabled);
  control->show();
  switch (type) {
    case GRID_COMBO:
      FillCombo(r, c, cell.combo);
      break;
    case GRID_EDIT:
      SetEditText(r, c, cell.edit);
      break;
    case GRID_SPIN:
      cell.spin = new CGridSpin(*this, i, j, *cell.edit, this);
      cell.edit->SetSpin(cell.spin);
      cell.spin->setEnabled(enabled && m_spinsEnabled);
      cell.spin->show();
      SetSpinEdit(r, c, cell.edit, cell.spin);
      break;
    case GRID_CHECK:
      SetCheck(r, c, cell.check);
      break;
    case GRID_TEXT:
      FillTextCell(r, c, cell.text);
      break;
  }
}

// A retired control may be the one whose report led here: it goes once its handler returned.
void CGridControl::RetireCell(CGridCellControls& cell) {
  auto retire = [](auto*& control) {
    if (!control) return;
    control->Retire();
    control->hide();
    control->deleteLater();
    control = nullptr;
  };
  retire(cell.spin);
  retire(cell.edit);
  retire(cell.check);
  retire(cell.combo);
  retire(cell.text);
}

void CGridControl::Redraw() { SetGridPos(m_firstRow, m_firstColumn, false); }

void CGridControl::SetThumb(QScrollBar* bar, int position) {
  if (bar == m_verticalBar ? m_hasVerticalBar : m_hasHorizontalBar) bar->setValue(position);
}

// The thumb always stands at the first row and column shown.
void CGridControl::SetGridFocus(int row, int column) {
  SetGridPos(row, column, true);
  const int type = GetCellType(row, column);
  Require(type >= GRID_COMBO && type <= GRID_TEXT, "CGridControl::SetGridFocus: Unknown grid type");
  int ignored = 0;
  if (CGridCellControls* cell = LogicalToPhysical(row, column, &ignored))
    if (QWidget* control = cell->Focusable()) {
      control->setFocus();
      // The layout retired the page's current cell: the page now points at the new one.
      if (m_owner) m_owner->SetCurrentControl(control);
    }
}

CGridCellControls* CGridControl::LogicalToPhysical(int row, int column, int* type) {
  Require(row < m_MaxRow, "CGridControl::LogicalToPhysical: LogRow > m_MaxRow");
  Require(column < m_MaxCol, "CGridControl::LogicalToPhysical: LogCol > m_MaxCol");
  const int i = row - m_firstRow, j = column - m_firstColumn;
  if (i < 0 || j < 0 || i >= m_windowRows || j >= m_windowColumns) {
    *type = 0;
    return nullptr;
  }
  *type = GetCellType(row, column);
  return &m_cells[i][j];
}

// Ids by kind, window row and window column; window columns past the fifth have none.
int CGridControl::GetGridId(int windowRow, int windowColumn, int type) {
  Require(type >= GRID_COMBO && type <= GRID_TEXT, "CGridControl::GetGridId: Unknown grid type");
  if (windowColumn >= kColumnsWithIds) return 0;
  return 2000 + 100 * type + kColumnsWithIds * windowRow + windowColumn;
}

CGridCellControls* CGridControl::CellOfControl(const QWidget* control, int* windowRow,
                                               int* windowColumn) {
  if (!control) return nullptr;
  for (int i = 0; i < MAX_ROW; ++i)
    for (int j = 0; j < MAX_COL; ++j) {
      CGridCellControls& cell = m_cells[i][j];
      if (control == cell.edit || control == cell.combo || control == cell.check ||
          control == cell.text || control == cell.spin) {
        *windowRow = i;
        *windowColumn = j;
        return &cell;
      }
    }
  return nullptr;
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

bool CGridControl::ValidateCurrentCell() {
  int type = 0;
  CGridCellControls* cell = LogicalToPhysical(m_currentRow, m_currentColumn, &type);
  if (!cell) return true;
  if (type == GRID_COMBO && cell->combo)
    ReportCombo(m_currentRow, m_currentColumn, cell->combo);
  else if ((type == GRID_EDIT && cell->edit) || (type == GRID_SPIN && cell->edit && cell->spin))
    ReportEdit(m_currentRow, m_currentColumn, cell->edit);
  else
    return true;
  return !m_owner || !m_owner->IsErrorPending();
}

void CGridControl::ReportCombo(int row, int column, CGridComboBox* combo) {
  if (combo->IsChosen())
    OnComboChanged(row, column, combo);
  else
    CommitStoredValue(row, column, combo);
}

void CGridControl::ReportEdit(int row, int column, CGridEdit* edit) {
  if (edit->isModified())
    OnEditChanged(row, column, edit);
  else
    CommitStoredValue(row, column, edit);
}

void CGridControl::CommitStoredValue(int row, int column, QWidget* control) {
  const CParamIndex index = GetCellIndex(row, column);
  if (!m_owner || index == CParamIndex()) return;
  std::string stored;
  try {
    stored = m_owner->StoredText(index);
  } catch (const CRulesError&) {
    return;  // a cell of no stored parameter has nothing to check
  }
  CommitCell(index, control, stored);
}

bool CGridControl::IsParameterVisible(const CParamIndex& index) {
  return m_owner && m_owner->IsVisible(index);
}

bool CGridControl::IsParameterEnabled(const CParamIndex& index) {
  return m_owner && m_owner->IsEnabled(index);
}

void CGridControl::SetCurrentCell(int row, int column) {
  m_currentRow = row;
  m_currentColumn = column;
}

void CGridControl::OnVScroll(int code, int thumbPosition) { Scroll(true, code, thumbPosition); }

void CGridControl::Scroll(bool vertical, int code, int thumbPosition) {
  if (!(vertical ? m_rowScrolling : m_columnScrolling)) return;
  if (code == SB_ENDSCROLL) {
    SetGridFocus(m_firstRow, m_firstColumn);
    return;
  }
  FocusForScroll(vertical, code);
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

void CGridControl::OnRowButtonClicked(int windowRow) {
  OnRowButtonClickedAt(m_firstRow + windowRow);
}

bool CGridControl::CommitCell(const CParamIndex& index, QWidget* control, const std::string& text) {
  if (!m_owner) return false;
  const bool committed = m_owner->SetParameter(index, control, text);
  EnableScrolling(committed);
  EnableSpins(committed);
  int i = 0, j = 0;
  CGridCellControls* cell = CellOfControl(control, &i, &j);
  // A refused text stays marked as the user's, so that leaving the page commits it again.
  if (!committed && cell && control == cell->edit) cell->edit->setModified(true);
  if (committed && cell && cell->spin && control == cell->edit)
    SyncSpinPosition(m_firstRow + i, m_firstColumn + j, cell->edit, cell->spin);
  return committed;
}

void CGridControl::SyncSpinPosition(int, int, CGridEdit* edit, CGridSpin* spin) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  if (ok) spin->SetPosition(value);
}

bool CGridControl::GotoParameter(const CParamIndex& index) {
  for (int row = 0; row < m_MaxRow; ++row)
    for (int column = 0; column < m_MaxCol; ++column)
      if (GetCellIndex(row, column) == index) {
        SetGridFocus(row, column);
        return true;
      }
  return false;
}

// The base answers: demonstration content that every grid of the program replaces for the
// cell types it uses.
bool CGridControl::IsCyrillicCell(int, int) { return false; }
bool CGridControl::IsCellReadOnly(int, int) { return false; }
int CGridControl::GetRowCheckWidth() { return 0; }
std::string CGridControl::GetRowCheckText(int) { return "Button"; }
int CGridControl::GetRowCheckStyle() { return 0; }
void CGridControl::OnRowButtonClickedAt(int) {}
int CGridControl::GetTitleRows() { return 1; }
CParamIndex CGridControl::GetCellIndex(int, int) { return CParamIndex(); }
void CGridControl::FillTextCell(int, int, CGridTextEdit*) {}

void CGridControl::FillCombo(int row, int column, CGridComboBox* combo) {
  combo->clear();
  for (int i = 0; i < m_MaxCol; ++i)
    combo->addItem(QStringLiteral("Item %1").arg(i + m_MaxCol * row + column));
  combo->setCurrentIndex(0);
}

void CGridControl::SetCheck(int, int, CGridCheckBox* check) { check->setChecked(true); }

void CGridControl::SetEditText(int row, int column, CGridEdit* edit) {
  edit->setText(QString::number(row * m_MaxCol + column));
}

void CGridControl::SetSpinEdit(int row, int column, CGridEdit*, CGridSpin* spin) {
  spin->SetRange(0, row * m_MaxCol);
  spin->SetPosition(row * m_MaxCol + column);
}

void CGridControl::OnTextCellChanged(int, int, CGridTextEdit*) {}
void CGridControl::OnComboChanged(int, int, CGridComboBox*) {}
void CGridControl::OnCheckClicked(int, int, CGridCheckBox*) {}

void CGridControl::OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) {
  edit->setText(QString::number(spin->Position() & 0xFFFF));
  OnEditChanged(row, column, edit);
}

void CGridControl::OnEditChanged(int, int, CGridEdit*) {}
bool CGridControl::IsCellEnabled(int, int) { return true; }
bool CGridControl::IsCellVisible(int, int) { return true; }
bool CGridControl::IsRowCheckVisible(int) { return true; }
bool CGridControl::IsRowTitleVisible(int) { return true; }
bool CGridControl::IsColumnTitleVisible(int) { return true; }
bool CGridControl::ShowScrollBars() { return true; }

bool CGridControl::IsAnyCellVisible() {
  for (int row = 0; row < m_MaxRow; ++row)
    for (int column = 0; column < m_MaxCol; ++column)
      if (IsCellVisible(row, column)) return true;
  return false;
}

int CGridControl::GetCellType(int, int column) { return m_columns[column].type; }
int CGridControl::GetRowTitleWidth() { return 40; }
bool CGridControl::IsRowTitleLeftAligned() { return true; }
int CGridControl::GetRowHeight() { return 0; }
int CGridControl::GetColumnGap() { return 0; }
int CGridControl::GetRowGap() { return 0; }
std::string CGridControl::GetRowTitle(int) { return ""; }
