#pragma once
// A control made from a page table entry: it knows how to show a stored value text and which
// text it hands to the commit path.

#include <string>

#include "editing/PageTable.h"

class CEditingStore;
class QWidget;

class CStandardControl {
 public:
  // Makes the widget of `entry` as a child of `parent`, its list filled.
  CStandardControl(const page::Control& entry, CEditingStore& store, QWidget* parent);

  const page::Control& Spec() const { return m_entry; }
  QWidget* Widget() const { return m_widget; }

  // Shows a stored value text; a combo with no item for it selects nothing.
  void Show(const std::string& storedText) const;
  // The program text the control commits.
  std::string CommitText() const;

 private:
  QWidget* Make(CEditingStore& store, QWidget* parent) const;

  page::Control m_entry;
  QWidget* m_widget;
};
