#pragma once
// The Misc. tab: a tree of eight pages. The tree shows SDS Transcoding above SDS Sources, but
// Next and Previous Page step by page type, so Sources (7) comes before Transcoding (8).

#include <vector>

#include "editing/TabContainer.h"

class CMiscTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1593;
  explicit CMiscTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order.
  static std::vector<CPageEntry> Pages();
};
