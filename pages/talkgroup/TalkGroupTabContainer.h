#pragma once
// The Talk Group tab: the talk-group table, the multigroups, the UDSLs, the PGS priorities, the
// global setting and the folder editor. The Talk Group Parameters page comes back on the talk
// group it last showed.

#include <vector>

#include "editing/TabContainer.h"

class CTalkGroupTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 239;
  explicit CTalkGroupTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
