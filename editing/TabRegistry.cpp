/*
 * Keeps one optional registration per tab; Register fills or replaces it, and the queries and the
 * view's window factory read it through Find.
 */
#include "editing/TabRegistry.h"

#include <algorithm>
#include <string>

#include "app/QMVFormView.h"

void CTabRegistry::Register(int tab, CTabRegistration registration) {
  if (tab < 0 || tab >= kTabCount) throw std::string("CTabRegistry::Register: Invalid tab");
  m_tabs[static_cast<std::size_t>(tab)] = std::move(registration);
}

const CTabRegistration* CTabRegistry::Find(int tab) const {
  if (tab < 0 || tab >= kTabCount) return nullptr;
  const auto& registration = m_tabs[static_cast<std::size_t>(tab)];
  return registration ? &*registration : nullptr;
}

bool CTabRegistry::IsSinglePage(int tab) const {
  const CTabRegistration* registration = Find(tab);
  return registration && registration->pages.empty();
}

int CTabRegistry::PageCount(int tab) const {
  const CTabRegistration* registration = Find(tab);
  int count = 0;
  if (registration)
    for (const CPageEntry& entry : registration->pages) count = std::max(count, entry.type);
  // The highest type, not the number of entries: types 1, 2 and 9 give 9.
  return count;
}

void CTabRegistry::InstallIn(CQMVFormView& view, CPageHost& host) const {
  // The factory holds this registry and the host by reference, so both must outlive its use by the
  // view.
  view.SetTabWindowFactory([this, &host](int tab, QWidget*) -> std::unique_ptr<CTabWindow> {
    const CTabRegistration* registration = Find(tab);
    return registration ? registration->create(host) : nullptr;
  });
}
