/*
 * Set sorts a control into grid cell or other, and Get turns that record back into a live control.
 */
#include "editing/CurrentControl.h"

#include "editing/GridCells.h"
#include "editing/GridControl.h"

void CCurrentControl::Set(QWidget* control) {
  m_control = nullptr;
  m_grid = nullptr;
  const auto* cell = dynamic_cast<const CGridCell*>(control);
  if (!cell) {
    m_control = control;
    return;
  }
  m_grid = &cell->Grid();
  m_row = cell->LogicalRow();
  m_column = cell->LogicalColumn();
  m_spin = qobject_cast<CGridSpin*>(control) != nullptr;
}

QWidget* CCurrentControl::Get() const {
  // For a cell m_control was cleared, so a grid that is gone gives null here.
  if (!m_grid) return m_control;
  int type = 0;
  const CGridCellControls* cell = m_grid->LogicalToPhysical(m_row, m_column, &type);
  if (!cell) return nullptr;
  return m_spin ? cell->spin : cell->Focusable();
}
