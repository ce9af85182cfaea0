#pragma once
// The Accessory tab: a tree of the accessory pages the radio has, chosen by its product-type
// code (901.1), with the data pages in a folder. The tab is never stepped through: Next and
// Previous Page leave it at once. A customisation of another product type starts on page 1.

#include <string>
#include <vector>

#include "editing/TabContainer.h"

class CAccessoryTabContainer : public CTabContainer {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 253;
  explicit CAccessoryTabContainer(CPageHost& host, QWidget* parent = nullptr);

  // The page types in tree order, with the tree items, captions and help of the radio of
  // `productType`.
  static std::vector<CPageEntry> Pages(const std::string& productType = "");

  bool NextPage(bool* outOfRange) override;
  bool PreviousPage(bool* outOfRange) override;

 private:
  CAccessoryTabContainer(CPageHost& host, const std::string& productType, QWidget* parent);
};
