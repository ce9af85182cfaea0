#include "editing/ClipboardCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include "app/Message.h"
#include "editing/PageControls.h"
#include "editing/PaneCommandTarget.h"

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

// The focused pane that runs the Edit commands itself, if the focus is on one.
CPaneCommandTarget* FocusedPane() {
  return dynamic_cast<CPaneCommandTarget*>(QApplication::focusWidget());
}

bool ClipboardHasText() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && data->hasText();
}

}  // namespace

void Copy() {
  if (CPaneCommandTarget* pane = FocusedPane()) return pane->RunEditCommand(pane->kCopy);
  if (QLineEdit* edit = FocusedEdit()) edit->copy();
}

// A read-only edit shows a value the user cannot change: cutting from it changes nothing, as
// its own Ctrl+X does not.
void Cut() {
  if (CPaneCommandTarget* pane = FocusedPane()) return pane->RunEditCommand(pane->kCut);
  QLineEdit* edit = FocusedEdit();
  if (!edit || edit->isReadOnly()) return;
  edit->cut();
  edit->setModified(true);
}

void Paste() {
  if (CPaneCommandTarget* pane = FocusedPane()) return pane->RunEditCommand(pane->kPaste);
  QLineEdit* edit = FocusedEdit();
  if (!edit) return;
  if (!ClipboardHasText()) {
    CMessage::Info("Cannot Paste from clipboard - Does not contain text");
    return;
  }
  if (auto* pageEdit = qobject_cast<CPageEdit*>(edit))
    pageEdit->PasteAsUser();
  else
    edit->paste();
  edit->setModified(true);
}

void Delete() {
  if (CPaneCommandTarget* pane = FocusedPane()) return pane->RunEditCommand(pane->kDelete);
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
