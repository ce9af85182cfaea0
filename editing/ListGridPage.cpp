/*
 * Builds a page's list grids and passes page-wide requests on to them. GridPlace makes the
 * placeholder, then PlaceGrid sizes the grid, fills it and records it under its id in m_grids. The
 * other page methods walk that list in the order the grids were added, so a grid missing from it
 * would be neither validated, locked nor redrawn.
 */
#include "editing/ListGridPage.h"

#include <QBoxLayout>
#include <QGroupBox>

#include "editing/EditingStore.h"
#include "editing/PageHost.h"
#include "platform/qt/ProgramText.h"

// The base is built from the `grid` argument because m_grid is not yet copied then. The copy lets
// a page pass a temporary declaration.
CDeclaredListGrid::CDeclaredListGrid(const page::Grid& grid, QWidget* placeholder,
                                     CParameterDlg* owner, CEditingStore& store,
                                     CListGridRules& rules)
    : CListGrid(static_cast<int>(grid.rows.size()), grid.column.type, grid.column.width,
                placeholder, owner, store, rules, grid.windowRows),
      m_grid(grid) {}

int CDeclaredListGrid::GetRowTitleWidth() {
  return m_grid.rowTitleWidth ? m_grid.rowTitleWidth : CListGrid::GetRowTitleWidth();
}

// Zero counts as not declared, so a declaration cannot ask for a gap of 0 over a different
// inherited one.
int CDeclaredListGrid::GetRowGap() {
  return m_grid.rowGap ? m_grid.rowGap : CListGrid::GetRowGap();
}

int CDeclaredListGrid::GetRowHeight() {
  return m_grid.rowHeight ? m_grid.rowHeight : CListGrid::GetRowHeight();
}

QWidget* CListGridPage::GridPlace(const page::Grid& declared) {
  QWidget* placeholder = declared.caption
                             ? new QGroupBox(platform::qt::FromProgramText(declared.caption), this)
                             : new QWidget(this);
  // The first grid creates the layout with its stretch, giving a count of 1 and an insert at 0;
  // the second inserts at 1, below the first.
  if (!layout()) (new QVBoxLayout(this))->addStretch(1);
  if (auto* box = qobject_cast<QBoxLayout*>(layout()))
    box->insertWidget(std::max(0, box->count() - 1), placeholder);  // above the closing stretch
  return placeholder;
}

void CListGridPage::PlaceGrid(const page::Grid& declared, CListGrid* grid) {
  // Create comes first, as it measures the widths and heights the cells are laid out with.
  grid->Create(10, declared.caption ? 22 : 0);
  grid->SetGridPos(0, 0, true);
  m_grids.emplace_back(declared.id, grid);
}

// Null when no grid has the id; the first added wins if two share it.
CListGrid* CListGridPage::Grid(int id) const {
  for (const auto& [gridId, grid] : m_grids)
    if (gridId == id) return grid;
  return nullptr;
}

void CListGridPage::SetToDefault() {
  CParameterDlg::SetToDefault();
  RedrawGrids();
}

void CListGridPage::RedrawGrids() {
  for (const auto& entry : m_grids) entry.second->Redraw();
}

// Stops at the first grid that refuses, leaving later ones unchecked.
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

// Unlocking does not enable the spin of a disabled cell: EnableSpins checks its edit.
void CListGridPage::LockGrids(bool lock) {
  for (const auto& entry : m_grids) {
    entry.second->EnableScrolling(!lock);
    entry.second->EnableSpins(!lock);
  }
}

std::vector<CParamIndex> CListGridPage::VisibleRows(const std::vector<CParamIndex>& candidates) {
  std::vector<CParamIndex> rows;
  for (const CParamIndex& index : candidates)
    if (IsParameterVisible(index, nullptr)) rows.push_back(index);
  // Keeps the grid at one row or more unless there were no candidates at all.
  if (rows.empty() && !candidates.empty()) rows.push_back(candidates.front());
  return rows;
}

std::vector<CParameterDlg::Shown> CListGridPage::ShownParameters() const {
  std::vector<Shown> shown = CParameterDlg::ShownParameters();
  // Rows scrolled out of the window or hidden are listed too.
  for (const auto& entry : m_grids)
    for (int row = 0; row < entry.second->GetMaxRow(); ++row)
      shown.push_back({entry.second->GetIndex(row), false, nullptr, nullptr, entry.second, row, 0});
  return shown;
}
