#pragma once
// What each tab container remembers for the whole program run, though the container itself is
// made anew each time its tab is entered: the tree item and the page last shown, and the record
// each stepping page last showed. Navigation presets them before it enters a tab.

#include <map>
#include <optional>
#include <string>

struct CContainerMemory {
  int lastItem = 1;                 // page type of the tree item last selected (folders included)
  int lastPageType = 1;             // page type last shown
  std::map<int, int> records = {};  // by page type: the record its stepping page last showed
  // The product type (901.1) the tab was last shown for, kept by a tab whose pages depend on
  // it; none before the tab is first shown.
  std::optional<std::string> productType;

  int& Record(int type) { return records.try_emplace(type, 1).first->second; }
};

// The memory of the container of `tab` (0 to 12).
CContainerMemory& RememberedPage(int tab);
