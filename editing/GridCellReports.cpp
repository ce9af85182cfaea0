// What the grid's cells report: each commit goes to the owner page's commit path, which locks
// or releases the grid; validation and goto reach the cells through here.

#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"
#include "model/RulesError.h"

bool CGridControl::ValidateCurrentCell() {
  int type = 0;
  CGridCellControls* cell = LogicalToPhysical(m_currentRow, m_currentColumn, &type);
  if (!cell) return true;
  if (type == GRID_COMBO && cell->combo)
    ReportCombo(m_currentRow, m_currentColumn, cell->combo);
  else if ((type == GRID_EDIT && cell->edit) || (type == GRID_SPIN && cell->edit && cell->spin))
    ReportEdit(m_currentRow, m_currentColumn, cell->edit);
  else
    return true;
  return !m_owner || !m_owner->IsErrorPending();
}

void CGridControl::ReportCombo(int row, int column, CGridComboBox* combo) {
  if (combo->IsChosen())
    OnComboChanged(row, column, combo);
  else
    CommitStoredValue(row, column, combo);
}

void CGridControl::ReportEdit(int row, int column, CGridEdit* edit) {
  if (edit->isModified())
    OnEditChanged(row, column, edit);
  else
    CommitStoredValue(row, column, edit);
}

void CGridControl::CommitStoredValue(int row, int column, QWidget* control) {
  const CParamIndex index = GetCellIndex(row, column);
  if (!m_owner || index == CParamIndex()) return;
  std::string stored;
  try {
    stored = m_owner->StoredText(index);
  } catch (const CRulesError&) {
    return;  // a cell of no stored parameter has nothing to check
  }
  CommitCell(index, control, stored);
}

bool CGridControl::IsParameterVisible(const CParamIndex& index) {
  return m_owner && m_owner->IsVisible(index);
}

bool CGridControl::IsParameterEnabled(const CParamIndex& index) {
  return m_owner && m_owner->IsEnabled(index);
}

void CGridControl::SetCurrentCell(int row, int column) {
  m_currentRow = row;
  m_currentColumn = column;
}

void CGridControl::OnRowButtonClicked(int windowRow) {
  OnRowButtonClickedAt(m_firstRow + windowRow);
}

bool CGridControl::CommitCell(const CParamIndex& index, QWidget* control, const std::string& text) {
  if (!m_owner) return false;
  const bool committed = m_owner->SetParameter(index, control, text);
  return AfterCellCommit(control, committed, !IsStoredText(index, text));
}

bool CGridControl::CommitTypedCell(const CParamIndex& index, QWidget* control,
                                   const QString& typed) {
  if (!m_owner) return false;
  return AfterCellCommit(control, m_owner->SetTypedText(index, control, typed), true);
}

void CGridControl::ShowCellLetters(QLineEdit& edit, const CParamIndex& index, int limit,
                                   bool lineBreaks) {
  if (m_owner) m_owner->ShowLetters(edit, index, limit, lineBreaks);
}

bool CGridControl::AfterCellCommit(QWidget* control, bool committed, bool typed) {
  EnableScrolling(committed);
  EnableSpins(committed);
  int i = 0, j = 0;
  CGridCellControls* cell = CellOfControl(control, &i, &j);
  // A refused text stays marked as the user's, so that leaving the page commits it again; a
  // cell refused while the page holds on another value shows the stored value instead. A stored
  // value checked as it is (one a file brought) is not the user's: nothing typed is held.
  if (!committed && cell && control == cell->edit && m_owner->CurrentControl() == control && typed)
    cell->edit->setModified(true);
  if (committed && cell && cell->spin && control == cell->edit)
    SyncSpinPosition(m_firstRow + i, m_firstColumn + j, cell->edit, cell->spin);
  return committed;
}

bool CGridControl::IsStoredText(const CParamIndex& index, const std::string& text) const {
  try {
    return m_owner && text == m_owner->StoredText(index);
  } catch (const CRulesError&) {
    return false;
  }
}

void CGridControl::SyncSpinPosition(int, int, CGridEdit* edit, CGridSpin* spin) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  if (ok) spin->SetPosition(value);
}

bool CGridControl::GotoParameter(const CParamIndex& index) {
  for (int row = 0; row < m_MaxRow; ++row)
    for (int column = 0; column < m_MaxCol; ++column)
      if (GetCellIndex(row, column) == index) {
        SetGridFocus(row, column);
        return true;
      }
  return false;
}
