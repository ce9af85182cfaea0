#pragma once
// A page with grids of its own making beside its table (usually one): each grid is validated
// when the page is left, in the order the page made them, found by goto, locked while a value
// is refused and redrawn after Set to Default, and its cells' parameters are shown to the
// registration check. The page makes them after BuildPage and hands each to SetGrid.

#include <vector>

#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"

class CSingleGridPage : public CParameterDlg {
 public:
  using CParameterDlg::CParameterDlg;

  bool ValidateGrids() override;
  bool GotoGridParameter(const CParamIndex& index) override;
  void LockGrids(bool lock) override;
  void SetToDefault() override;
  void RedrawGrids() override;
  std::vector<Shown> ShownParameters() const override;
  // The first grid the page made, or the one made `which`-th.
  CGridControl* Grid(int which = 0) const {
    return which < static_cast<int>(m_grids.size()) ? m_grids[which] : nullptr;
  }

 protected:
  // Lays out the grid at (x, y) of its place and shows it.
  void SetGrid(CGridControl* grid, int x = 0, int y = 0);

 private:
  std::vector<CGridControl*> m_grids;  // made after the table
};
