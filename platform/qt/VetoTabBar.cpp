/*
 * Lets Qt move the selection first, then asks the guard and moves it back on a refusal.
 * m_acceptedIndex remembers the tab to return to.
 */
#include "platform/qt/VetoTabBar.h"

namespace platform::qt {

VetoTabBar::VetoTabBar(QWidget* parent) : QTabBar(parent) {
  connect(this, &QTabBar::currentChanged, this, &VetoTabBar::OnCurrentChanged);
}

void VetoTabBar::SetSelectionGuard(std::function<bool(int, int)> guard) {
  m_guard = std::move(guard);
}

void VetoTabBar::SelectWithoutAsking(int index) {
  // currentChanged arrives during setCurrentIndex, so the flag must be up around it.
  m_programmatic = true;
  setCurrentIndex(index);
  m_programmatic = false;
  // Read back, since Qt ignores an index out of range.
  m_acceptedIndex = currentIndex();
}

void VetoTabBar::OnCurrentChanged(int index) {
  // The first tab added becomes current by itself; that is no user's choice.
  if (m_programmatic || m_acceptedIndex < 0 || index < 0) {
    m_acceptedIndex = index;
    return;
  }
  if (index == m_acceptedIndex) return;
  if (m_guard && !m_guard(m_acceptedIndex, index)) {
    SelectWithoutAsking(m_acceptedIndex);
    return;
  }
  m_acceptedIndex = index;
  emit selectionAccepted(index);
}

}  // namespace platform::qt
