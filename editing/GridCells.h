#pragma once
// The cell controls of a grid. Each knows its grid and its place in the grid's window; a
// change is reported to the grid for the logical cell (window place + the grid's first visible
// row and column at that moment). A grid retires its cell controls at every layout; a retired
// control reports nothing more.

#include <QCheckBox>
#include <QComboBox>

#include "editing/CyrillicEdit.h"

class CGridControl;
class CGridSpin;
class QToolButton;

// What every cell control holds: its grid and its window place.
class CGridCell {
 public:
  CGridCell(CGridControl& grid, int windowRow, int windowColumn)
      : m_grid(grid), m_windowRow(windowRow), m_windowColumn(windowColumn) {}
  virtual ~CGridCell() = default;

  void Retire() { m_retired = true; }
  // The cell shows its stored value again, while its grid takes reports.
  void ShowStoredValue() const;
  CGridControl& Grid() const { return m_grid; }
  // The cell of the logical table this control shows now.
  int LogicalRow() const;
  int LogicalColumn() const;

 protected:
  // The grid, while this control is still one of its live cells.
  CGridControl* LiveGrid() const;
  // The grid's current cell becomes this control's logical cell.
  void MakeCurrent() const;

 private:
  CGridControl& m_grid;
  int m_windowRow;
  int m_windowColumn;
  bool m_retired = false;
};

class CGridCheckBox : public QCheckBox, public CGridCell {
  Q_OBJECT
 public:
  CGridCheckBox(CGridControl& grid, int windowRow, int windowColumn, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

// Commits on a selection by the user and again when it loses the focus. It knows whether the
// user chose its item: an item the grid selected only shows the stored value.
class CGridComboBox : public QComboBox, public CGridCell {
  Q_OBJECT
 public:
  CGridComboBox(CGridControl& grid, int windowRow, int windowColumn, QWidget* parent);

  bool IsChosen() const { return m_chosen && currentIndex() >= 0; }
  void ForgetChoice() { m_chosen = false; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ReportChange();

  bool m_chosen = false;
};

// The edit of a text or spin cell: commits when it loses the focus after a change. Ctrl+Enter
// types the line-break mark; with a spin, the Up and Down keys step it.
class CGridEdit : public CCyrillicEdit, public CGridCell {
  Q_OBJECT
 public:
  CGridEdit(CGridControl& grid, int windowRow, int windowColumn, bool cyrillic, QWidget* parent);

  void SetSpin(CGridSpin* spin) { m_spin = spin; }
  CGridSpin* Spin() const { return m_spin; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  virtual void ReportChange();

 private:
  CGridSpin* m_spin = nullptr;
};

// The edit of a text cell (type 5); reports to the grid's text-cell operation.
class CGridTextEdit : public CGridEdit {
  Q_OBJECT
 public:
  CGridTextEdit(CGridControl& grid, int windowRow, int windowColumn, int variant, QWidget* parent);
  int Variant() const { return m_variant; }

 protected:
  void ReportChange() override;

 private:
  int m_variant;
};

// The up and down buttons of a spin cell, right of its edit. The buttons never move the value
// on their own: a step commits a typed value first, then the grid decides the stepped value.
// Positions are 16-bit; a step stops at the ends of the range.
class CGridSpin : public QWidget, public CGridCell {
  Q_OBJECT
 public:
  CGridSpin(CGridControl& grid, int windowRow, int windowColumn, CGridEdit& buddy, QWidget* parent);

  CGridEdit& Buddy() const { return m_buddy; }
  void SetRange(int lower, int upper);
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  // Kept within the range.
  void SetPosition(int position);
  int Position() const { return m_position; }
  // One click of an arrow: +1 up, -1 down.
  void Step(int delta);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CGridEdit& m_buddy;
  QToolButton* m_up;
  QToolButton* m_down;
  int m_lower = 0;
  int m_upper = 100;
  int m_position = 0;
};
