#include "editing/ListGridPage.h"

#include <QBoxLayout>

namespace {

// A list grid over the rows a page declared.
class CDeclaredListGrid : public CListGrid {
 public:
  CDeclaredListGrid(const page::Grid& grid, QWidget* placeholder, CParameterDlg* owner,
                    CEditingStore& store, CListGridRules& rules)
      : CListGrid(static_cast<int>(grid.rows.size()), grid.column.type, grid.column.width,
                  placeholder, owner, store, rules),
        m_rows(grid.rows) {}
  CParamIndex GetIndex(int row) override { return m_rows.at(row); }

 private:
  std::vector<CParamIndex> m_rows;
};

}  // namespace

CListGrid& CListGridPage::AddGrid(const page::Grid& declared, CListGridRules& rules) {
  auto* placeholder = new QWidget(this);
  if (auto* box = qobject_cast<QBoxLayout*>(layout()))
    box->insertWidget(box->count() - 1, placeholder);  // above the closing stretch
  auto* grid = new CDeclaredListGrid(declared, placeholder, this, Store(), rules);
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  m_grids.emplace_back(declared.id, grid);
  return *grid;
}

CListGrid* CListGridPage::Grid(int id) const {
  for (const auto& [gridId, grid] : m_grids)
    if (gridId == id) return grid;
  return nullptr;
}

bool CListGridPage::ValidateGrids() {
  for (const auto& entry : m_grids)
    if (!entry.second->ValidateCurrentCell()) return false;
  return true;
}

bool CListGridPage::GotoGridParameter(const CParamIndex& index) {
  for (const auto& entry : m_grids)
    if (entry.second->GotoParameter(index)) return true;
  return false;
}

void CListGridPage::LockGrids(bool lock) {
  for (const auto& entry : m_grids) {
    entry.second->EnableScrolling(!lock);
    entry.second->EnableSpins(!lock);
  }
}
