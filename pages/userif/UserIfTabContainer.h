#pragma once
// The User I/F tab: a flat tree of the user-interface pages. Two legacy pages (Key Pad Text and
// UI Characters) have no tree item: the View menu, goto and Next/Previous Page reach them by
// their type. Quick Status Send reopens on the quick status it showed last.

#include <vector>

#include "editing/TabContainer.h"

class CUserIfTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 248;
  explicit CUserIfTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
