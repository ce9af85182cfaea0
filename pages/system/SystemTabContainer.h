#pragma once
// The System tab: a tree of the system parameter pages. The gateway items are in the tree
// only on a gateway-capable radio, yet Next Page and Goto reach their pages on every radio.

#include <vector>

#include "editing/TabContainer.h"

class CEditingStore;

class CSystemTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 233;
  explicit CSystemTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
  // A gateway-capable radio: product type "BK7" or "BKD".
  static bool IsGatewayCapable(CEditingStore& store);
};
