#pragma once
// A page with list grids beside its table of controls. A page declares each grid by its
// column and its rows' parameters, after BuildPage:
//
//   AddGrid({2001, {GRID_SPIN, 120, ""}, {page::P(2770), page::P(2775)}, "Timers"});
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
};

}  // namespace page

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
  CListGrid* Grid(int id) const;

 protected:
  CListGrid& AddGrid(const page::Grid& grid);
  // The rows of `candidates` whose parameters are visible when the page opens, in order; the
  // first candidate alone (hidden by its grid) when none is.
  std::vector<CParamIndex> VisibleRows(const std::vector<CParamIndex>& candidates);

 private:
  std::vector<std::pair<int, CListGrid*>> m_grids;
};
