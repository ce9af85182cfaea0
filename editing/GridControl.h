#pragma once
// The table control of the parameter pages: a logical table of any size shown through a window
// of at most 10 rows by 9 columns of live cell controls (combo boxes, edits, edits with spin
// buttons, check boxes), with optional row titles, column titles, a column of row buttons and
// two scroll bars. A grid that scrolls sideways over no more columns than a window can hold shows
// them all, and does not scroll, while its placeholder has the room. The grid holds no values: each
// layout re-creates the window's cell controls and fills them through the virtual fill operations,
// which derived grids override to answer what a cell holds, whether it is visible or enabled and
// what a row is called. Edited values go to the owner page's single commit path; a refused value
// locks scrolling and spins until a later commit succeeds.
//
// Programming errors (impossible sizes, types or cells) are thrown as std::string texts that
// name the class and operation.

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/ParamIndex.h"

class CParameterDlg;
class CGridCheckBox;
class CGridComboBox;
class CGridEdit;
class CGridSpin;
class CGridTextEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The kind of a grid column's cells.
enum EGridType { GRID_COMBO = 1, GRID_EDIT = 2, GRID_SPIN = 3, GRID_CHECK = 4, GRID_TEXT = 5 };

// A constructor rather than a plain aggregate: g++ 12 warns falsely of an uninitialised title
// wherever a page declares a grid's column inside a braced page::Grid.
struct CGridColumn {
  CGridColumn(int type = 0, int width = 0, std::string title = {})
      : type(type), width(width), title(std::move(title)) {}

  int type;           // EGridType
  int width;          // of the column's cells, in pixels drawn for the small system font
  std::string title;  // program text; may be empty
};

// The controls of one window cell: at most one kind at a time (a spin comes with its edit).
struct CGridCellControls {
  CGridCheckBox* check = nullptr;
  CGridSpin* spin = nullptr;
  CGridComboBox* combo = nullptr;
  CGridEdit* edit = nullptr;
  CGridTextEdit* text = nullptr;

  QWidget* Focusable() const;
};

class CGridControl : public QWidget {
  Q_OBJECT
 public:
  static constexpr int MAX_ROW = 10;
  static constexpr int MAX_COL = 9;

  // The scroll bars' request codes.
  enum ScrollCode {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
  };

  // One column entry per logical column (m_MaxCol = columns.size()). The window is not
  // compared with the logical size: callers keep it within the table.
  CGridControl(int maxRow, int windowRows, int windowColumns, bool verticalBar, bool horizontalBar,
               QWidget* placeholder, std::vector<CGridColumn> columns);
  ~CGridControl() override;

  // Places and sizes the grid on its placeholder at (x, y). Positions and sizes the grid is
  // given are pixels drawn for the small system font, turned into pixels of the grid's font.
  void Create(int x, int y);
  // Moves the window to the logical cell (clamped) and re-creates every window cell.
  void SetGridPos(int firstRow, int firstColumn, bool relayout);
  // Shows the data again after it changed.
  void Redraw();
  // Scrolls the cell into the window and gives its control the focus.
  void SetGridFocus(int row, int column);
  // The window cell of a logical cell, with its type, or nullptr (type 0) outside the window.
  CGridCellControls* LogicalToPhysical(int row, int column, int* type);
  // The id of a window cell's control of the given type.
  static int GetGridId(int windowRow, int windowColumn, int type);

  void EnableScrolling(bool enable);
  void EnableSpins(bool enable);
  // Commits the current cell again; true when the owner has no error pending after it.
  bool ValidateCurrentCell();
  // A combo cell's commit, on the user's choice, on leaving it and on validation. Only an item
  // the user chose reaches OnComboChanged, whatever a grid makes of it there; a combo without
  // a choice commits its parameter's stored value as it is, so that it is checked and never
  // changed by a visit.
  void ReportCombo(int row, int column, CGridComboBox* combo);
  // An edit cell's commit on validation, in the same way: only text the user changed reaches
  // OnEditChanged (and what a grid does after a change, such as keeping an older copy in
  // step); an unchanged cell commits its parameter's stored value as it is.
  void ReportEdit(int row, int column, CGridEdit* edit);
  // The owner page's visibility and enabling of a parameter; false without an owner.
  bool IsParameterVisible(const CParamIndex& index);
  bool IsParameterEnabled(const CParamIndex& index);

  // The vertical scroll bar's requests; a request is ignored while scrolling is locked.
  void OnVScroll(int code, int thumbPosition = 0);
  void OnRowButtonClicked(int windowRow);

  int GetMaxRow() const { return m_MaxRow; }
  int GetMaxCol() const { return m_MaxCol; }
  // A logical column as the grid was made with it: its cell kind, width and title.
  const CGridColumn& Column(int column) const { return m_columns.at(column); }
  // A logical column's width in pixels of the grid's font, as wide as its title and the cells
  // shown in it.
  int ColumnWidth(int column) const { return m_widths.at(column); }
  int GetWindowColumns() const { return m_windowColumns; }
  // The room between two columns, in pixels of the grid's font.
  int ColumnGap() const { return m_columnGap; }
  int CurrentRow() const { return m_currentRow; }
  int CurrentColumn() const { return m_currentColumn; }
  void SetCurrentCell(int row, int column);
  bool IsScrollingEnabled() const { return m_rowScrolling; }
  QScrollBar* VerticalBar() const { return m_verticalBar; }
  QScrollBar* HorizontalBar() const { return m_horizontalBar; }
  QPushButton* RowButton(int windowRow) const { return m_rowButtons[windowRow]; }
  QCheckBox* RowCheck(int windowRow) const { return m_rowChecks[windowRow]; }
  QLabel* RowTitle(int windowRow) const { return m_rowTitles[windowRow]; }
  QLabel* ColumnTitle(int windowColumn) const { return m_columnTitles[windowColumn]; }

  // The table's questions, answered by derived grids. Rows and columns are logical unless
  // named window ones.
  virtual bool IsCyrillicCell(int windowRow, int windowColumn);
  virtual bool IsCellReadOnly(int row, int column);
  virtual int GetFirstColumn() { return m_firstColumn; }
  virtual int GetFirstRow() { return m_firstRow; }
  virtual int GetRowCheckWidth();
  // "0" shows a row check box unchecked, anything else checked.
  virtual std::string GetRowCheckText(int row);
  // 0 push buttons; 1 check boxes that only report the click (the layout sets their state).
  virtual int GetRowCheckStyle();
  virtual void OnRowButtonClickedAt(int row);
  virtual int GetTitleRows();
  virtual CParamIndex GetCellIndex(int row, int column);
  virtual void FillTextCell(int row, int column, CGridTextEdit* edit);
  virtual void FillCombo(int row, int column, CGridComboBox* combo);
  virtual void SetCheck(int row, int column, CGridCheckBox* check);
  virtual void SetEditText(int row, int column, CGridEdit* edit);
  virtual void SetSpinEdit(int row, int column, CGridEdit* edit, CGridSpin* spin);
  virtual void OnTextCellChanged(int row, int column, CGridTextEdit* edit);
  virtual void OnComboChanged(int row, int column, CGridComboBox* combo);
  virtual void OnCheckClicked(int row, int column, CGridCheckBox* check);
  virtual void OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin);
  virtual void OnEditChanged(int row, int column, CGridEdit* edit);
  virtual bool IsCellEnabled(int row, int column);
  virtual bool IsCellVisible(int row, int column);
  virtual bool IsRowCheckVisible(int row);
  virtual bool IsRowTitleVisible(int row);
  virtual bool IsColumnTitleVisible(int column);
  virtual bool ShowScrollBars();
  virtual bool IsAnyCellVisible();
  // Hands the text to the owner's commit path and locks or releases the grid by the result.
  bool CommitCell(const CParamIndex& index, QWidget* control, const std::string& text);
  // The same for what was typed into a cell's edit, through the owner page's SetTypedText.
  bool CommitTypedCell(const CParamIndex& index, QWidget* control, const QString& typed);
  // Shows the value of `index` in a cell's edit, through the owner page's ShowLetters.
  void ShowCellLetters(QLineEdit& edit, const CParamIndex& index, int limit,
                       bool lineBreaks = false);
  virtual bool GotoParameter(const CParamIndex& index);
  virtual int GetCellType(int row, int column);
  virtual int GetRowTitleWidth();
  virtual bool IsRowTitleLeftAligned();
  virtual int GetRowHeight();
  virtual int GetColumnGap();
  virtual int GetRowGap();
  virtual std::string GetRowTitle(int row);

  // Whether the cell controls may report: not while a layout retires them.
  bool AcceptsCellReports() const { return !m_layingOut; }
  // Fills the window cell again from the store, as a layout would: a commit the owner refused
  // while it holds on another value leaves no choice or text the store does not hold.
  void ShowStoredCell(int windowRow, int windowColumn);

 protected:
  void SetOwner(CParameterDlg* owner) { m_owner = owner; }
  CParameterDlg* Owner() const { return m_owner; }
  // After a successful commit of a spin cell's edit: the spin's position follows the committed
  // value, so that the next step starts from it. The base reads the edit's decimal number.
  virtual void SyncSpinPosition(int row, int column, CGridEdit* edit, CGridSpin* spin);

  const int m_MaxRow;
  const int m_MaxCol;

  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Locks or releases the grid by a commit's result; the result. `typed` is false when the text
  // committed was the stored value's own (one a file brought), which holds nothing typed.
  bool AfterCellCommit(QWidget* control, bool committed, bool typed);
  // Throws `text` as a programming error unless `condition` holds.
  static void Require(bool condition, const char* text);
  // Checks the cell's parameter by committing its stored text, which changes nothing.
  void CommitStoredValue(int row, int column, QWidget* control);
  bool IsStoredText(const CParamIndex& index, const std::string& text) const;
  void Scroll(bool vertical, int code, int thumbPosition);
  void FocusForScroll(bool vertical, int code);
  void CommitFocusedCell();
  void RetireCell(CGridCellControls& cell);
  void CreateCell(int windowRow, int windowColumn, int row, int column);
  // Shows the logical cell's value in the window cell's controls, by the cell's kind.
  void FillCell(int row, int column, const CGridCellControls& cell);
  void FillColumnTitles();
  void FillRowHeader(int windowRow, int row, bool relayout);
  int WidestRowCheck();
  bool WidenToContents();
  int CellWidth(const CGridCellControls& cell) const;
  // The widest run of `windowColumns` columns.
  int CellsWidth(int windowColumns) const;
  int TitleX() const;
  // Where the row buttons (or, without them, the cells) start: the row titles keep a gap to them.
  int RowHeaderEnd() const;
  int CellsX() const;
  // Shows every column, or the window the grid was made with, by the room of the placeholder.
  void FitWindowToRoom();
  bool IsAnyCellModified() const;
  // The text of the edit cell whose value the owner refused and holds the user on.
  struct TypedCell {
    int row;
    int column;
    QString text;
  };
  std::optional<TypedCell> HeldCell();
  // The scroll bars' ranges and visibility for the window.
  void SetBars();
  // The sizes in pixels of the grid's font.
  void Measure();
  // The grid's size on its placeholder, and its scroll bars' places.
  void PlaceFrame();
  void PlaceWindow();
  void SetThumb(QScrollBar* bar, int position);
  void ConnectBar(QScrollBar* bar, bool vertical);
  CGridCellControls* CellOfControl(const QWidget* control, int* windowRow, int* windowColumn);

  const int m_windowRows;
  const int m_givenWindowColumns;  // as the grid was made; the placeholder's room may show all
  int m_windowColumns;
  const bool m_hasVerticalBar;
  const bool m_hasHorizontalBar;
  QWidget* m_placeholder;
  CParameterDlg* m_owner = nullptr;
  std::vector<CGridColumn> m_columns;
  std::array<std::array<CGridCellControls, MAX_COL>, MAX_ROW> m_cells{};

  int m_firstRow = 0;
  int m_firstColumn = 0;
  int m_currentRow = 0;
  int m_currentColumn = 0;
  bool m_rowScrolling = true;
  bool m_columnScrolling = true;
  bool m_spinsEnabled = true;
  bool m_firstLayoutPending = true;
  bool m_layingOut = false;
  bool m_created = false;
  QPoint m_drawnOrigin;  // as Create was given it
  // Pixels of the grid's font.
  QPoint m_origin;
  std::vector<int> m_widths;  // of each logical column
  int m_rowTitleWidth = 0;
  int m_rowCheckWidth = 0;
  int m_rowHeight = 0;
  int m_cellHeight = 0;  // of an edit or a drop-down list
  int m_columnGap = 0;
  int m_rowTitleGap = 0;  // between a row title and what follows it
  int m_rowGap = 0;
  int m_spinWidth = 0;
  int m_barThickness = 0;

  std::array<QPushButton*, MAX_ROW> m_rowButtons{};
  std::array<QCheckBox*, MAX_ROW> m_rowChecks{};
  std::array<QLabel*, MAX_ROW> m_rowTitles{};
  std::array<QLabel*, MAX_COL> m_columnTitles{};
  QScrollBar* m_horizontalBar = nullptr;
  QScrollBar* m_verticalBar = nullptr;
};
