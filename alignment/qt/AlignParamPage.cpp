/*
 * Holds what the parameter pages share: the Modify/Reset lock of a grid and the Default action for
 * a refused value. Both work on the dialog's working copy and its pending index, and use the
 * grid's parameter number to tell whether that pending value is theirs.
 */
#include "alignment/qt/AlignParamPage.h"

#include <QPushButton>

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamDialog.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/Message.h"

CAlignParamPage::CAlignParamPage(CAlignParamDialog& dialog, QWidget* parent)
    : QWidget(parent), m_dialog(dialog) {}

void CAlignParamPage::SetToDefault() { m_dialog.ClearStatus(); }

void CAlignParamPage::ShowLock(bool locked, CAlignParamGrid& grid, QPushButton* button) {
  button->setText(locked ? tr("Modify") : tr("Reset"));
  grid.SetLocked(locked);
}

void CAlignParamPage::ToggleLock(bool& locked, CAlignParamGrid& grid, QPushButton* button) {
  if (locked) {
    // Any answer but Yes leaves the flag, the caption and the grid as they were.
    if (m_dialog.Tool().AskInSession(kModifyWarning, mb::YESNO) != IDYES) return;
    locked = false;
  } else {
    locked = true;
    // The stored values are copied back before ShowLock, whose SetLocked call redraws the grid, so
    // the redraw follows the undo.
    CAlignTempStore::CopyParameter(m_dialog.MainStore(), m_dialog.WorkingCopy(), grid.Number());
    // The edits are undone: a message about one of them no longer applies.
    if (m_dialog.PendingIndex().GetIndex() == grid.Number()) {
      m_dialog.ClearStatus();
      grid.EnableScrolling(true);
    }
  }
  ShowLock(locked, grid, button);
}

bool CAlignParamPage::SetGridDefault(std::initializer_list<CAlignParamGrid*> grids) {
  for (CAlignParamGrid* grid : grids) {
    // At most one grid acts, the first whose number matches; with no match nothing changes and the
    // caller gets false.
    if (grid->Number() != m_dialog.PendingIndex().GetIndex()) continue;
    m_dialog.SetPendingToDefault();
    grid->ShowPendingDefault();
    return true;
  }
  return false;
}
