#pragma once
// The place of a form (a page, a tab's window) that scrolls when the form needs more room than
// the place has, as a form view scrolls its form: the form keeps at least its minimum size,
// takes any room beyond it, and a control that gets the focus is scrolled into view.

#include <QScrollArea>

namespace platform::qt {

class FormScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  explicit FormScrollArea(QWidget* parent = nullptr);

  // Shows `form`, which stays the caller's: deleting it empties the area.
  void ShowForm(QWidget* form);

 private:
  void FollowFocus(QWidget* focused);
};

}  // namespace platform::qt
