#pragma once
// A tab page of an alignment parameter dialog. It is created when its tab is chosen and
// destroyed when another is; what it edits lives in the dialog's working copy, and what must
// outlive it (a grid's lock) in the dialog. A page without editable values answers every check
// with true and its Default button only clears the status bar.

#include <QWidget>

class CAlignParamDialog;
class CAlignParamGrid;
class QPushButton;

class CAlignParamPage : public QWidget {
  Q_OBJECT
 public:
  CAlignParamPage(CAlignParamDialog& dialog, QWidget* parent);

  CAlignParamDialog& Dialog() const { return m_dialog; }
  // Commits every value of the page, in the page's order; false at the first refusal.
  virtual bool ValidatePage() { return true; }
  // The status bar's Default button.
  virtual void SetToDefault();

  static constexpr char kModifyWarning[] =
      "Warning:Changing this parameter may affect the performance of the radio.\nDo you wish to "
      "continue?";

 protected:
  // The Modify/Reset button of a locked grid: Modify asks before it unlocks; Reset locks again
  // and takes the grid's parameter from the tool's store, undoing the edits. `locked` is the
  // dialog's flag of that grid.
  void ToggleLock(bool& locked, CAlignParamGrid& grid, QPushButton* button);
  // The button's caption and the grid's lock as the flag says.
  static void ShowLock(bool locked, CAlignParamGrid& grid, QPushButton* button);
  // Default of the pending element when a grid of the page shows it: true when one did.
  bool SetGridDefault(std::initializer_list<CAlignParamGrid*> grids);

 private:
  CAlignParamDialog& m_dialog;
};
