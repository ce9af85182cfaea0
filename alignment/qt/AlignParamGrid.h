#pragma once
// A grid of alignment parameter values on a page of an alignment parameter dialog: cell (r, c)
// shows element number.r (one column) or number.r.c of the dialog's working copy as an edit.
// A changed cell is committed through the dialog; a refused value stops the grid scrolling
// until it is mended or set to its default. A cell is editable as the store's IsEditable says,
// and not at all while the grid is locked (the filter coefficients behind Modify/Reset).

#include <functional>
#include <string>
#include <vector>

#include "editing/GridControl.h"

class CAlignParamDialog;
class QGroupBox;
class QString;
class QWidget;

// A group box that holds grids, at least `width` x `height` pixels drawn for the small system
// font (turned into pixels of the font in use).
QGroupBox* AlignGridBox(const QString& title, QWidget* parent, int width, int height);

class CAlignParamGrid : public CGridControl {
  Q_OBJECT
 public:
  struct Shape {
    int number;
    int rows;
    int columns = 1;
    int visibleRows;
    int visibleColumns = 1;
    int columnWidth;
    std::vector<std::string> columnTitles;  // empty: no column titles
    std::function<std::string(int row)> rowTitle;
    int rowTitleWidth;
  };

  // Created, placed at (x, y) in `placeholder`, shown from its first cell.
  CAlignParamGrid(CAlignParamDialog& dialog, QWidget* placeholder, Shape shape, int x, int y);

  int Number() const { return m_shape.number; }
  CParamIndex Element(int row, int column) const;
  // The cell of an element of this grid's parameter; false for another element.
  bool CellOf(const CParamIndex& index, int* row, int* column) const;

  void SetLocked(bool locked);
  bool IsLocked() const { return m_locked; }

  // Commits every cell in view that the user changed against the element its row and column
  // show; the first refusal ends the check. Cells scrolled out of view are not rechecked, and a
  // cell that still shows its stored value keeps that value exactly.
  bool ValidateCells();
  // After the dialog's pending element of this grid was set to its default: scrolling again,
  // the value shown and the focus on its cell.
  void ShowPendingDefault();

  CParamIndex GetCellIndex(int row, int column) override;
  void SetEditText(int row, int column, CGridEdit* edit) override;
  void OnEditChanged(int row, int column, CGridEdit* edit) override;
  bool IsCellEnabled(int row, int column) override;
  std::string GetRowTitle(int row) override;
  int GetRowTitleWidth() override;

 private:
  bool CommitCell(int row, int column, CGridEdit* edit);
  static std::vector<CGridColumn> Columns(const Shape& shape);

  CAlignParamDialog& m_dialog;
  Shape m_shape;
  bool m_locked = false;
};
