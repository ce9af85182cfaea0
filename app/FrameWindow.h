#pragma once
// The main window as the helpers that serve it see it: the parent of their dialogs, the form
// view and the open customisation, the menus with their commands and enabling rules, and which
// pages the view is built for; with what the form view itself needs (CFormViewHost).

#include "app/FormViewHost.h"

class CFrameCommands;
class CQMVFormView;
class CQmvDoc;
class CViewMenuItems;
class QWidget;

class FrameWindow : public CFormViewHost {
 public:
  // The window itself: the parent of dialogs and the context of queued calls; closing it ends
  // the program.
  virtual QWidget& Window() = 0;
  virtual CQMVFormView* GetFormView() const = 0;
  // The open customisation; null until start-up has made it.
  virtual CQmvDoc* GetDocument() const = 0;
  virtual CFrameCommands& Commands() const = 0;
  // Shows the menus and tool bar of set 128, 195 or 196.
  virtual void SwitchMenu(int setId) = 0;
  // The page commands the editing layer adds to the View menu; null removes them.
  virtual void SetViewMenuItems(CViewMenuItems* items) = 0;
  // Applies the enabling rules and the status panes to the current state.
  virtual void updateActions() = 0;
  // Enables or disables a command of the Alignment menu set, then applies the rules.
  virtual void SetAlignmentFlag(int commandId, bool enabled) = 0;
  // The shown pages were built for a connected radio.
  virtual bool IsLinkWasUp() const = 0;
  // View > Legacy: the legacy pages are shown.
  virtual bool IsShowLegacy() const = 0;
  // What the radio link or a radio operation reports in the status text: shown unless a message
  // set for the user stands (SetStatusText), which it waits behind.
  virtual void SetRadioStatusText(const std::string& text) = 0;
};
