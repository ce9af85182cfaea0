#include "editing/SingleGridPage.h"

void CSingleGridPage::SetGrid(CGridControl* grid) {
  m_grid = grid;
  m_grid->Create(0, 0);
  m_grid->SetGridPos(0, 0, true);
  m_grid->show();
}

void CSingleGridPage::LockGrids(bool lock) {
  if (!m_grid) return;
  m_grid->EnableScrolling(!lock);
  m_grid->EnableSpins(!lock);
}

void CSingleGridPage::SetToDefault() {
  CParameterDlg::SetToDefault();
  if (m_grid) m_grid->Redraw();
}

std::vector<CParameterDlg::Shown> CSingleGridPage::ShownParameters() const {
  std::vector<Shown> shown = CParameterDlg::ShownParameters();
  for (int row = 0; m_grid && row < m_grid->GetMaxRow(); ++row)
    for (int column = 0; column < m_grid->GetMaxCol(); ++column) {
      const CParamIndex index = m_grid->GetCellIndex(row, column);
      if (!(index == CParamIndex())) shown.push_back({index, false});
    }
  return shown;
}
