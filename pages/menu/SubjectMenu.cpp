/*
 * Searches the list the page shows, from its first position on, and stops at NONE or the wanted
 * subject, whichever comes first.
 */
#include "pages/menu/SubjectMenu.h"

#include "editing/EditingStore.h"
#include "editing/ListGridRules.h"
#include "editing/ParameterDlg.h"

namespace subjectmenu {

int ActiveList(CParameterDlg& page) {
  return page.IsParameterVisible(CParamIndex(3011, 0), nullptr) ? 3011 : 3010;
}

Offer Find(CParameterDlg& page, CEditingStore& store, CListGridRules& rules, int subject) {
  const int list = ActiveList(page);
  int first = 0, last = -1;
  // Without a range the answer is Unended, which enables header controls but keeps grid cells
  // disabled.
  if (!store.GetListRange(CParamIndex(list, CParamIndex::kAny), first, last)) return Offer::Unended;
  for (int entry = first; entry <= last; ++entry) {
    const long code = rules.GetStoredNumber(CParamIndex(list, entry));
    if (code == kNone) return Offer::Absent;
    if (code == subject) return Offer::Present;
  }
  return Offer::Unended;
}

}  // namespace subjectmenu
