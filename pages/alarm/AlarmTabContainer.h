#pragma once
// The Alarm tab: a tree of four pages. It does not step: Next and Previous Page move to the
// neighbouring tab.

#include <vector>

#include "editing/TabContainer.h"

class CAlarmTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1559;
  explicit CAlarmTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
