#include "app/TabWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

bool CTabWindow::TakeTypedValue() {
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const bool inWindow = focused && Widget()->isAncestorOf(focused);
  if (inWindow) focused->clearFocus();
  // A control left before (for the button clicked, or the menu opened) may not have told yet.
  RunPendingCommits();
  // A refused value has already taken the focus back; a control the commit hid cannot.
  if (inWindow && focused && !QApplication::focusWidget() && focused->isVisible() &&
      focused->isEnabled())
    focused->setFocus(Qt::OtherFocusReason);
  return !HoldsRefusedValue();
}

bool CTabWindow::MayBeLeft(bool tellInABox) {
  return TakeTypedValue() && !RefusesToBeLeft(tellInABox);
}

// A click with the mouse gives the button the focus first, which commits the control left; a
// refused value takes the focus back, but the click goes on. A button the keyboard or a
// shortcut reaches leaves the focus where it was.
void CTabWindow::ConnectButton(QAbstractButton* button, std::function<void()> action) {
  QObject::connect(button, &QAbstractButton::clicked, button, [this, action = std::move(action)] {
    if (MayBeLeft(true)) action();
  });
}
