#pragma once
// The control of the value a page works on (the one last committed or gone to), named by what
// it edits. A grid makes its cells again at every layout, so a cell is named by its grid and its
// logical row and column, and found again in the grid's window when it is asked for; any other
// control is held by a pointer that is dropped with it. No deleted control is ever handed out.

#include <QPointer>
#include <QWidget>

class CGridControl;

class CCurrentControl {
 public:
  void Set(QWidget* control);
  // The live control, or null: none was set, it is gone, or its cell is not in its grid's
  // window.
  QWidget* Get() const;
  bool Is(const QWidget* control) const { return control == Get(); }

 private:
  QPointer<QWidget> m_control;  // a control that is not a grid cell
  QPointer<CGridControl> m_grid;
  int m_row = -1;
  int m_column = -1;
  bool m_spin = false;  // the cell's spin rather than its edit
};
