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
    // Which of the value's controls on the window held it, in the window's order (a PIN and its
    // confirmation): the same one takes it again.
    int place = 0;
    // The part of a three-part entry (an identity, a 12NC) that held it; -1 for any other control.
    int part = -1;
  };

  virtual ~CTabWindow() = default;

  virtual QWidget* Widget() = 0;
  // Whether the window may be left for another tab or page: every value shown is checked again,
  // and the window's own reason to hold the user is asked (RefusesToBeLeft, with its box).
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
  // The window's own reason to hold the user beside its values' rules (two values that must
  // agree): the window then holds the user on the value as on a refused one, names the reason in
  // the status bar and, with `tellInABox`, in a box too. False when it has none.
  virtual bool RefusesToBeLeft(bool /*tellInABox*/) { return false; }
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
  // The question before the window is left or worked over, asked alike by every command and
  // every page button (a tab or tree click asks the same through ValidatePage, a link change
  // through the form view): what was typed is taken first, then false while the window holds a
  // refused value or refuses to be left for a reason of its own. `tellInABox`: see
  // RefusesToBeLeft.
  bool MayBeLeft(bool tellInABox);
  // Every push button of a window connects its click here: the button takes what was typed on
  // the window first and acts only when the window may be left.
  void ConnectButton(QAbstractButton* button, std::function<void()> action);
};
