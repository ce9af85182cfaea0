#include "editing/ClipboardCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include "app/Message.h"

namespace clipboard {
namespace {

// The focused edit, or nullptr after telling the user why there is none.
QLineEdit* FocusedEdit() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    CMessage::Info("Cannot get current window");
    return nullptr;
  }
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (!edit) CMessage::Info("Window is not editable");
  return edit;
}

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

}  // namespace

void Copy() {
  if (QLineEdit* edit = FocusedEdit()) edit->copy();
}

void Cut() {
  if (QLineEdit* edit = FocusedEdit()) {
    edit->cut();
    edit->setModified(true);
  }
}

void Paste() {
  QLineEdit* edit = FocusedEdit();
  if (!edit) return;
  if (!ClipboardHasText()) {
    CMessage::Info("Cannot Paste from clipboard - Does not contain text");
    return;
  }
  edit->paste();
  edit->setModified(true);
}

void Delete() {
  QLineEdit* edit = FocusedEdit();
  if (edit && !edit->isReadOnly() && edit->hasSelectedText()) edit->del();
}

bool CanCopy() {
  const auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit && edit->hasSelectedText();
}

bool CanPaste() {
  const auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit && !edit->isReadOnly() && ClipboardHasText();
}

}  // namespace clipboard
