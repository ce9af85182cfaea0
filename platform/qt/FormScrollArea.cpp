#include "platform/qt/FormScrollArea.h"

#include <QApplication>

namespace platform::qt {

FormScrollArea::FormScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // A click where no control of the form stands leaves the focus where it is, as on a form of
  // its own: the area taking it would leave the Edit commands no edit to act on.
  setFocusPolicy(Qt::NoFocus);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FollowFocus(now); });
}

// A form shown before is handed back to its owner, never deleted here.
void FormScrollArea::ShowForm(QWidget* form) {
  if (widget()) takeWidget();
  setWidget(form);
  form->show();
}

void FormScrollArea::FollowFocus(QWidget* focused) {
  if (focused && widget() && widget()->isAncestorOf(focused)) ensureWidgetVisible(focused);
}

}  // namespace platform::qt
