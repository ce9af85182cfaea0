/*
 * Shows a logical table through a small window of live cell controls. SetGridPos drives
 * everything: it clamps the window's place, retires the old cells, creates and fills new ones
 * through virtual questions, then restores held text and focus. Row and column headers are made
 * once and refilled, while cells live for a single layout, so a cell pointer kept across a layout
 * goes stale. During a layout m_layingOut keeps the cells from reporting. The base answers at the
 * end are what a derived grid gets where it overrides nothing.
 */
#include "editing/GridControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "editing/GridCells.h"
#include "editing/ParameterDlg.h"
#include "platform/qt/ProgramText.h"

using platform::qt::FromProgramText;

namespace {

// Window columns past the fifth have no control ids.
constexpr int kColumnsWithIds = 5;

// A row check box that only reports its click: the grid sets its state at the next layout.
class CRowCheck : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // Qt calls this on a click before it emits clicked; doing nothing here leaves the check mark as
  // FillRowHeader last set it.
  void nextCheckState() override {}
};

}  // namespace

// What is thrown is a std::string, so a handler for std::exception does not catch it.
void CGridControl::Require(bool condition, const char* text) {
  if (!condition) throw std::string(text);
}

// A spin cell has both an edit and a spin; its edit takes the focus and the spin is never
// returned. A hidden cell has no controls, so the result can be nullptr.
QWidget* CGridCellControls::Focusable() const {
  if (combo) return combo;
  if (edit) return edit;
  if (check) return check;
  return text;
}

// Members are initialised in the order of their declaration, and m_MaxCol is declared before
// m_columns: the size is read before the move empties the parameter. Keep that order in the class.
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
  // These limits are the dimensions of m_cells and of the header arrays, which the layout indexes
  // by window row and column.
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
    // The captured i is a window row, which stays the same while scrolling changes the logical row
    // behind it. The clicked signal comes from clicks and not from setChecked, so filling a header
    // does not report one.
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
  // The spin goes before the edit it refers to. Controls retired earlier and still waiting for
  // deleteLater are no longer in m_cells; as children of the grid they go with the QWidget base.
  for (auto& row : m_cells)
    for (CGridCellControls& cell : row)
      for (QWidget* control : {static_cast<QWidget*>(cell.spin), static_cast<QWidget*>(cell.edit),
                               static_cast<QWidget*>(cell.check), static_cast<QWidget*>(cell.combo),
                               static_cast<QWidget*>(cell.text)})
        delete control;
}

void CGridControl::SetGridPos(int firstRow, int firstColumn, bool relayout) {
  // Too large a row or column is an error, while a negative one is clamped to 0 below.
  Require(firstRow < m_MaxRow, "CGridControl::SetGridPos Row >= MaxRow");
  Require(firstColumn < m_MaxCol, "CGridControl::SetGridPos Col >= MaxCol");
  // The last full window is the limit: with 20 rows and a window of 10, row 15 gives first row 10.
  // The inner max keeps the upper bound at 0 when the table is shorter than the window, as
  // std::clamp needs bounds in order.
  firstRow = std::clamp(firstRow, 0, std::max(0, m_MaxRow - m_windowRows));
  firstColumn = std::clamp(firstColumn, 0, std::max(0, m_MaxCol - m_windowColumns));
  const bool sameWindow = firstRow == m_firstRow && firstColumn == m_firstColumn;
  // Must be read before the first row and column change and before the cells retire, because it
  // turns a window place into a logical cell and reads the old edit.
  const std::optional<TypedCell> held = HeldCell();  // in the window laid out before
  m_firstRow = firstRow;
  m_firstColumn = firstColumn;
  // Titles are filled only on a relayout, so the first layout is made one whatever the caller
  // asked.
  if (m_firstLayoutPending) {
    m_firstLayoutPending = false;
    relayout = true;
  }
  SetThumb(m_verticalBar, m_firstRow);
  SetThumb(m_horizontalBar, m_firstColumn);
  QWidget* target = m_placeholder ? m_placeholder : this;
  target->setVisible(IsAnyCellVisible());

  // The cells go without committing: a scroll has already moved the focus, and so committed.
  // A redraw of the same window gives the focus back to the same place, and a refused value the
  // owner holds the user on stays typed in its cell's new control, to be mended there.
  int focusRow = -1, focusColumn = -1;
  CellOfControl(QApplication::focusWidget(), &focusRow, &focusColumn);
  // Set before the focus moves, so that the focused cell losing it reports nothing. The grid takes
  // the focus itself, since Qt would otherwise pass it on to another widget when the focused
  // control is hidden.
  m_layingOut = true;
  if (focusRow >= 0) setFocus();
  for (auto& row : m_cells)
    for (CGridCellControls& cell : row) RetireCell(cell);

  try {
    if (GetTitleRows() && relayout) FillColumnTitles();
    for (int i = 0; i < m_windowRows; ++i) {
      const int r = m_firstRow + i;
      FillRowHeader(i, r, relayout);
      // Rows past the table's end get no cells, but FillRowHeader still runs for them to hide
      // their headers.
      for (int j = 0; j < m_windowColumns && r < m_MaxRow; ++j) {
        const int c = m_firstColumn + j;
        if (c >= m_MaxCol || !IsCellVisible(r, c)) continue;  // a hidden cell takes no room
        CreateCell(i, j, r, c);
      }
    }
  } catch (...) {
    // The virtual operations may throw; without this reset the grid would refuse its cells'
    // reports from then on.
    m_layingOut = false;
    throw;
  }
  if (held) {
    int type = 0;
    // The held cell is found by its logical place, as the window may have moved. If it is no
    // longer shown, the typed text is dropped.
    if (const CGridCellControls* now = LogicalToPhysical(held->row, held->column, &type);
        now && now->edit) {
      now->edit->setText(held->text);
      // setText clears the modified flag, and HeldCell at the next layout takes only modified
      // text.
      now->edit->setModified(true);
    }
  }
  if (WidenToContents()) PlaceFrame();
  PlaceWindow();
  m_layingOut = false;
  update();
  // Runs after m_layingOut is cleared, so the new control gains the focus in a grid that takes
  // reports again. After a scroll the same window place would be another logical cell, so the
  // focus is not given back then.
  if (sameWindow && focusRow >= 0)
    if (QWidget* control = m_cells[focusRow][focusColumn].Focusable()) control->setFocus();
}

std::optional<CGridControl::TypedCell> CGridControl::HeldCell() {
  if (!m_owner || !m_owner->IsErrorPending()) return std::nullopt;
  int i = 0, j = 0;
  const CGridCellControls* cell = CellOfControl(m_owner->CurrentControl(), &i, &j);
  // An unmodified edit shows only what the grid put there, which the next fill can supply again.
  if (!cell || !cell->edit || !cell->edit->isModified()) return std::nullopt;
  return TypedCell{m_firstRow + i, m_firstColumn + j, cell->edit->text()};
}

void CGridControl::FillColumnTitles() {
  for (int j = 0; j < MAX_COL; ++j) {
    QLabel* title = m_columnTitles[j];
    const int c = m_firstColumn + j;
    // m_windowColumns can change after construction, so titles beyond it are hidden here. The test
    // on c also guards the index into m_columns.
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
  // Each window row owns both a button and a check box, so the one not in use must be hidden in
  // case the style has changed.
  const bool checkStyle = GetRowCheckStyle() == 1;
  QAbstractButton* shown = checkStyle ? static_cast<QAbstractButton*>(check) : button;
  (checkStyle ? static_cast<QAbstractButton*>(button) : check)->hide();
  if (checkStyle)
    check->setChecked(GetRowCheckText(r) != "0");
  else
    button->setText(FromProgramText(GetRowCheckText(r)));
  shown->setVisible(IsRowCheckVisible(r));
}

// Here i and j are the window place, r and c the logical cell. The slot must be empty, as
// RetireCell leaves it.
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
      // IsCyrillicCell is asked by window place, IsCellReadOnly by logical cell.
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
  // An edit in window row 1, column 2 is named gridcell2207; cells in window columns without ids
  // share the name gridcell0.
  control->setObjectName(QStringLiteral("gridcell%1").arg(GetGridId(i, j, type)));
  control->setEnabled(enabled);
  control->show();
  if (type == GRID_SPIN) {
    cell.spin = new CGridSpin(*this, i, j, *cell.edit, this);
    cell.edit->SetSpin(cell.spin);
    // A new spin takes over the grid's present lock, so a layout does not release spins that were
    // disabled.
    cell.spin->setEnabled(enabled && m_spinsEnabled);
    cell.spin->show();
  }
  // Filling comes last because a spin cell needs both of its controls.
  FillCell(r, c, cell);
}

void CGridControl::FillCell(int row, int column, const CGridCellControls& cell) {
  // The spin is tested before the edit, since a spin cell has both. An empty slot matches nothing.
  if (cell.combo)
    FillCombo(row, column, cell.combo);
  else if (cell.spin)
    SetSpinEdit(row, column, cell.edit, cell.spin);
  else if (cell.edit)
    SetEditText(row, column, cell.edit);
  else if (cell.check)
    SetCheck(row, column, cell.check);
  else if (cell.text)
    FillTextCell(row, column, cell.text);
}

// A list refilled by the grid holds no choice of the user's.
void CGridControl::ShowStoredCell(int windowRow, int windowColumn) {
  // The existing controls are refilled in place and none is retired, so a control whose handler
  // led here stays valid.
  const CGridCellControls& cell = m_cells[windowRow][windowColumn];
  if (cell.combo) cell.combo->ForgetChoice();
  FillCell(m_firstRow + windowRow, m_firstColumn + windowColumn, cell);
}

// A retired control may be the one whose report led here: it goes once its handler returned.
void CGridControl::RetireCell(CGridCellControls& cell) {
  // The slot is cleared at once, so lookups no longer find the control, though the object lives
  // until the event loop deletes it.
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

// The thumb always stands at the first row and column shown.
void CGridControl::SetGridFocus(int row, int column) {
  SetGridPos(row, column, true);
  const int type = GetCellType(row, column);
  Require(type >= GRID_COMBO && type <= GRID_TEXT, "CGridControl::SetGridFocus: Unknown grid type");
  int ignored = 0;
  // Looked up after the layout because clamping may leave the cell below the top: with 20 rows and
  // a window of 10, row 15 stands in window row 5.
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
  // A negative row or column also ends here, with nullptr rather than an error. A returned cell
  // may still hold no controls if it is hidden.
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
  // With at most 10 window rows the last two terms stay below 50, so kinds cannot collide: a spin
  // in row 9, column 4 has 2000 + 300 + 45 + 4 = 2349.
  return 2000 + 100 * type + kColumnsWithIds * windowRow + windowColumn;
}

CGridCellControls* CGridControl::CellOfControl(const QWidget* control, int* windowRow,
                                               int* windowColumn) {
  // Empty slots are null too, so a null control would match the first of them. When nothing
  // matches, the outputs keep the caller's values; SetGridPos relies on its -1.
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
  // With 4 columns, row 2, column 1 lists Item 9 to Item 12.
  for (int i = 0; i < m_MaxCol; ++i)
    combo->addItem(QStringLiteral("Item %1").arg(i + m_MaxCol * row + column));
  combo->setCurrentIndex(0);
}

void CGridControl::SetCheck(int, int, CGridCheckBox* check) { check->setChecked(true); }

void CGridControl::SetEditText(int row, int column, CGridEdit* edit) {
  edit->setText(QString::number(row * m_MaxCol + column));
}

void CGridControl::SetSpinEdit(int row, int column, CGridEdit*, CGridSpin* spin) {
  // The range comes first, because SetPosition keeps the position within the range in force.
  spin->SetRange(0, row * m_MaxCol);
  spin->SetPosition(row * m_MaxCol + column);
}

void CGridControl::OnTextCellChanged(int, int, CGridTextEdit*) {}
void CGridControl::OnComboChanged(int, int, CGridComboBox*) {}
void CGridControl::OnCheckClicked(int, int, CGridCheckBox*) {}

void CGridControl::OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) {
  // The position is shown as an unsigned 16-bit number, so -1 reads 65535. The text is set first,
  // since OnEditChanged is handed only the edit.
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

// Searches the whole table, not just the window, so scrolling cannot hide the grid. A table
// without rows or columns counts as having no visible cell.
bool CGridControl::IsAnyCellVisible() {
  for (int row = 0; row < m_MaxRow; ++row)
    for (int column = 0; column < m_MaxCol; ++column)
      if (IsCellVisible(row, column)) return true;
  return false;
}

// The base gives a column one kind; since the layout asks for each cell, an override may vary it
// by row. The column is not checked here and must lie within the table.
int CGridControl::GetCellType(int, int column) { return m_columns[column].type; }
int CGridControl::GetRowTitleWidth() { return 40; }
bool CGridControl::IsRowTitleLeftAligned() { return true; }
int CGridControl::GetRowHeight() { return 0; }
int CGridControl::GetColumnGap() { return 0; }
int CGridControl::GetRowGap() { return 0; }
std::string CGridControl::GetRowTitle(int) { return ""; }
