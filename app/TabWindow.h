#pragma once
// What the form view needs of the window it shows for a tab: a single parameter page or a tab
// container holding pages. The view owns it and deletes it when another tab is chosen.

class CParamIndex;
class QWidget;

class CTabWindow {
 public:
  virtual ~CTabWindow() = default;

  virtual QWidget* Widget() = 0;
  // Whether the tab may be left: false while a value on it is in error.
  virtual bool ValidatePage() = 0;
  // Before the window is left without asking (the validation pass going to a violation): takes
  // what was typed, as ValidatePage does, but nothing can hold the window, so a value it cannot
  // take stays as stored, for the pass to stop on.
  virtual void TakeValuesWithoutAsking() { ValidatePage(); }
  // Gives the value that last failed its check its rule default.
  virtual void SetToDefault() = 0;
  // Whether a value on the window was refused and holds the user on it, or is being checked.
  virtual bool HoldsRefusedValue() const { return false; }
  // Brings the parameter's control into view; false when the window does not show it.
  virtual bool GotoParameter(const CParamIndex&) { return false; }
  // Called before the window goes, so that losing focus commits nothing more.
  virtual void SuspendCommits() {}
  // The dialog whose help context (0x20000 + id) describes what is shown; 0: the tab's own.
  virtual int HelpDialogId() const { return 0; }
};
