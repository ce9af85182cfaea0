#pragma once
// A page with list grids beside its table of controls. A page declares each grid by its
// column and its rows' parameters, after BuildPage:
//
//   AddGrid({2001, {GRID_SPIN, 120, ""}, {page::P(2770), page::P(2775)}}, rules);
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
};

}  // namespace page

class CListGridPage : public CParameterDlg {
  Q_OBJECT
 public:
  using CParameterDlg::CParameterDlg;

  bool ValidateGrids() override;
  bool GotoGridParameter(const CParamIndex& index) override;
  void LockGrids(bool lock) override;
  CListGrid* Grid(int id) const;

 protected:
  CListGrid& AddGrid(const page::Grid& grid, CListGridRules& rules);

 private:
  std::vector<std::pair<int, CListGrid*>> m_grids;
};
