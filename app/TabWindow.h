#pragma once
// What the form view needs of the window it shows for a tab: a single parameter page or a tab
// container holding pages. The view owns it and deletes it when another tab is chosen.

#include <QString>
#include <functional>
#include <optional>

#include "model/ParamIndex.h"

class QAbstractButton;
class QWidget;

class CTabWindow {
 public:
  // A value the user typed that the window refused and holds the user on.
  struct TypedRefusal {
    CParamIndex index;
    QString text;
    bool hidden = false;  // typed where it is not shown (a PIN): never repeated in a message
  };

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
  // Whether SetToDefault acts on `index`: it is the window's current value.
  virtual bool SetsToDefault(const CParamIndex&) const { return false; }
  // Whether a value on the window was refused and holds the user on it, or is being checked.
  virtual bool HoldsRefusedValue() const { return false; }
  // The value the user typed that the window holds refused; none when it holds none, or holds a
  // stored value (which stays in the store).
  virtual std::optional<TypedRefusal> HeldTypedValue() const { return std::nullopt; }
  // Types `value` into its parameter's control again and takes it as on leaving the control:
  // refused again, it is held as it was. False when the window shows no control to type it in.
  virtual bool Retype(const TypedRefusal&) { return false; }
  // Runs the commits that controls put off until the focus has moved on (an identity's parts).
  virtual void RunPendingCommits() {}
  // Brings the parameter's control into view; false when the window does not show it.
  virtual bool GotoParameter(const CParamIndex&) { return false; }
  // Called before the window goes, so that losing focus commits nothing more.
  virtual void SuspendCommits() {}
  // The dialog whose help context (0x20000 + id) describes what is shown; 0: the tab's own.
  virtual int HelpDialogId() const { return 0; }

  // The window's control with the keyboard focus commits what the user typed into it, as on
  // leaving it; the focus stays with it. False when the window holds a refused value: the
  // refusal is shown and the typed text stays in its control, to be mended there.
  bool TakeTypedValue();
  // Every push button of a window connects its click here: the button takes what was typed on
  // the window first and acts only when the window holds no refused value.
  void ConnectButton(QAbstractButton* button, std::function<void()> action);
};
