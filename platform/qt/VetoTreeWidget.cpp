/*
 * Works after the fact: the tree has already moved when the guard is asked, and a refusal selects
 * the previous item again under m_programmatic, which keeps that step from being asked about in
 * turn.
 */
#include "platform/qt/VetoTreeWidget.h"

namespace platform::qt {

VetoTreeWidget::VetoTreeWidget(QWidget* parent) : QTreeWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeWidget::currentItemChanged, this, &VetoTreeWidget::OnCurrentChanged);
}

void VetoTreeWidget::SetSelectionGuard(std::function<bool(QTreeWidgetItem*)> guard) {
  m_guard = std::move(guard);
}

void VetoTreeWidget::SelectWithoutAsking(QTreeWidgetItem* item) {
  m_programmatic = true;
  setCurrentItem(item);
  // Current item and selection are separate states, so a null item must clear both.
  if (!item) clearSelection();
  m_programmatic = false;
}

// The change is undone before the next paint, so a refused click shows no movement.
void VetoTreeWidget::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (m_programmatic || !current || current == previous) return;
  if (m_guard && !m_guard(current)) {
    SelectWithoutAsking(previous);
    return;
  }
  emit selectionAccepted(current);
}

}  // namespace platform::qt
