#pragma once
// A page with list grids beside its table of controls. A page declares each grid by its
// column and its rows' parameters, after BuildPage:
//
//   AddGrid({.id = 2001,
//            .column = {GRID_SPIN, 120},
//            .rows = {page::P(2770), page::P(2775)},
//            .caption = "Timers"});
//
// The page then validates the grids when it is left, finds their parameters for goto and
// locks them while a value is refused.

#include <memory>
#include <vector>

#include "editing/ListGrid.h"
#include "editing/ParameterDlg.h"

namespace page {

struct Grid {
  int id;
  CGridColumn column;
  std::vector<CParamIndex> rows;
  const char* caption = nullptr;  // the group box around the grid, which hides with it
  int windowRows = 0;             // rows shown at a time (0: up to 10)
  int rowTitleWidth = 0;          // 0: the grid's own
  int rowGap = 0;
  int rowHeight = 0;
  bool rowTitlesLeft = false;  // row titles aligned to the left instead of the right
};

}  // namespace page

// A list grid over the rows a page declared. A page whose grid fills or commits some cells in
// its own way derives from it and adds it with AddGrid<GridClass>.
class CDeclaredListGrid : public CListGrid {
 public:
  CDeclaredListGrid(const page::Grid& grid, QWidget* placeholder, CParameterDlg* owner,
                    CEditingStore& store, CListGridRules& rules);
  CParamIndex GetIndex(int row) override { return m_grid.rows.at(row); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsRowTitleLeftAligned() override { return m_grid.rowTitlesLeft; }
  int GetTitleRows() override { return 0; }
  int GetRowTitleWidth() override;
  int GetRowGap() override;
  int GetRowHeight() override;

 private:
  page::Grid m_grid;
};

class CListGridPage : public CParameterDlg {
  Q_OBJECT
 public:
  using CParameterDlg::CParameterDlg;

  bool ValidateGrids() override;
  std::vector<Shown> ShownParameters() const override;
  bool GotoGridParameter(const CParamIndex& index) override;
  void LockGrids(bool lock) override;
  // Shows the default in the grids too.
  void SetToDefault() override;
  void RedrawGrids() override;
  CListGrid* Grid(int id) const;

 protected:
  CListGrid& AddGrid(const page::Grid& grid) { return AddGrid<CDeclaredListGrid>(grid); }
  // A grid of class GridClass, constructed as a CDeclaredListGrid is.
  template <class GridClass>
  GridClass& AddGrid(const page::Grid& grid) {
    auto* made = new GridClass(grid, GridPlace(grid), this, Store(), GridRules());
    PlaceGrid(grid, made);
    return *made;
  }
  // The rows of `candidates` whose parameters are visible when the page opens, in order; the
  // first candidate alone (hidden by its grid) when none is.
  std::vector<CParamIndex> VisibleRows(const std::vector<CParamIndex>& candidates);

 private:
  // The grid's placeholder: a group box when it has a caption, laid out above the stretch.
  QWidget* GridPlace(const page::Grid& grid);
  void PlaceGrid(const page::Grid& grid, CListGrid* made);

  std::vector<std::pair<int, CListGrid*>> m_grids;
};
