#pragma once
// What a page needs of the program around it: the open customisation's store and the rules its
// grids read, the document's modified flag, the main frame's status text and parameter-error
// flag, the form view's tab captions and refresh, and the menu bar for a page that brings a menu
// of its own.

#include <string>

class CEditingStore;
class CListGridRules;
class QMenu;

class CPageHost {
 public:
  virtual ~CPageHost() = default;

  virtual CEditingStore& Store() = 0;
  virtual CListGridRules& GridRules() = 0;
  virtual void SetModifiedFlag() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // Up after a rejected value; enables Edit > Set to Default.
  virtual void SetParameterError(bool error) = 0;
  virtual void UpdateTabTitle(int tab) = 0;
  // Makes the shown tab window again, so that it shows the store afresh (after a page changed
  // what other pages of the tab show).
  virtual void RefreshTab() = 0;
  // Shows the page's own menu in the main window's menu bar while the menu exists; the menu
  // stays the page's. A host without a menu bar shows it nowhere.
  virtual void ShowPageMenu(QMenu*) {}
};
