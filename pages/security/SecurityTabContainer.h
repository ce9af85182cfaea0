#pragma once
// The Security tab: the encryption pages, authentication, the "Access To Terminal" folder with
// the PIN pages, and operation. It does not step: Next and Previous Page move to the
// neighbouring tab. The Encryption page reopens on the SSCK record it showed last, record 0 at
// first.

#include <vector>

#include "editing/TabContainer.h"

class CSecurityTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 248;
  explicit CSecurityTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
