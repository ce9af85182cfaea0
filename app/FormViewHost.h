#pragma once
// What the form view needs of the main frame it sits in.

#include <string>

class QMenu;

class CFormViewHost {
 public:
  virtual ~CFormViewHost() = default;

  // A radio operation runs (its progress dialog exists).
  virtual bool IsBusy() const = 0;
  // The logged-on user's access level, 0 when nobody is logged on.
  virtual int GetAccessLevel() const = 0;
  // Set by a page whose value failed its check; enables Edit > Set to Default.
  virtual void SetParameterError(bool error) = 0;
  // The main window's status text (program text): a message for the user about what they did,
  // which stays until they do something else; "" takes it away after that.
  virtual void SetStatusText(const std::string& text) = 0;
  // Shows a page's own menu in the menu bar while the menu exists (the menu stays the page's);
  // a frame without a menu bar shows it nowhere.
  virtual void ShowPageMenu(QMenu*) {}
};
