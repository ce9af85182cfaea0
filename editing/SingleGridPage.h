#pragma once
// A page with one grid of its own making beside its table: the grid is validated when the page
// is left, found by goto, locked while a value is refused and redrawn after Set to Default, and
// its cells' parameters are shown to the registration check. The page makes it after BuildPage
// and hands it to SetGrid.

#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"

class CSingleGridPage : public CParameterDlg {
 public:
  using CParameterDlg::CParameterDlg;

  bool ValidateGrids() override { return !m_grid || m_grid->ValidateCurrentCell(); }
  bool GotoGridParameter(const CParamIndex& index) override {
    return m_grid && m_grid->GotoParameter(index);
  }
  void LockGrids(bool lock) override;
  void SetToDefault() override;
  std::vector<Shown> ShownParameters() const override;
  CGridControl* Grid() const { return m_grid; }

 protected:
  // Lays out the grid at the top left of its place and shows it.
  void SetGrid(CGridControl* grid);

 private:
  CGridControl* m_grid = nullptr;  // made after the table
};
