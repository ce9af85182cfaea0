/*
 * Runs each page-wide operation over the grids in the order SetGrid received them: validation and
 * goto stop at the first grid that decides the result, while locking and redrawing reach every
 * grid.
 */
#include "editing/SingleGridPage.h"

void CSingleGridPage::SetGrid(CGridControl* grid, int x, int y) {
  m_grids.push_back(grid);
  grid->Create(x, y);
  grid->SetGridPos(0, 0, true);
  grid->show();
}

bool CSingleGridPage::ValidateGrids() {
  for (CGridControl* grid : m_grids)
    if (!grid->ValidateCurrentCell()) return false;
  return true;
}

bool CSingleGridPage::GotoGridParameter(const CParamIndex& index) {
  for (CGridControl* grid : m_grids)
    if (grid->GotoParameter(index)) return true;
  return false;
}

void CSingleGridPage::LockGrids(bool lock) {
  for (CGridControl* grid : m_grids) {
    grid->EnableScrolling(!lock);
    grid->EnableSpins(!lock);
  }
}

void CSingleGridPage::SetToDefault() {
  // The base has to write the default first, because the redraw is what brings the new stored
  // value into the cells.
  CParameterDlg::SetToDefault();
  RedrawGrids();
}

void CSingleGridPage::RedrawGrids() {
  for (CGridControl* grid : m_grids) grid->Redraw();
}

std::vector<CParameterDlg::Shown> CSingleGridPage::ShownParameters() const {
  std::vector<Shown> shown = CParameterDlg::ShownParameters();
  for (CGridControl* grid : m_grids)
    for (int row = 0; row < grid->GetMaxRow(); ++row)
      for (int column = 0; column < grid->GetMaxCol(); ++column) {
        const CParamIndex index = grid->GetCellIndex(row, column);
        // A default-constructed index marks a cell without a parameter, which is left out.
        if (!(index == CParamIndex()))
          shown.push_back({index, false, nullptr, nullptr, grid, row, column});
      }
  return shown;
}
