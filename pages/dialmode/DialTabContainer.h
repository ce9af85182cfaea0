#pragma once
// The Dial Mode tab: a tree of four pages without folders. Each entry into the tab starts the
// dial mode, special number and algorithm pages at record 1; within the tab each page comes back
// at the record it showed last.

#include <vector>

#include "editing/TabContainer.h"

class CDialTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 261;
  explicit CDialTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
