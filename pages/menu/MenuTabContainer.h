#pragma once
// The Menu tab: a tree of the subject-menu pages. Tree order and type order differ; Next and
// Previous Page step by type, and type 11 is an empty page without a tree item.

#include <vector>

#include "editing/TabContainer.h"

class CMenuTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 186;
  explicit CMenuTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
