#pragma once
// The Edit menu's clipboard commands for the edits of the pages: each works on the window that
// has the focus (a pane that takes the commands itself, or an edit) and tells the user when
// that is neither.

namespace clipboard {

void Copy();
// Changes nothing in a read-only edit.
void Cut();
// Marks the edit changed, so that leaving it commits the pasted text.
void Paste();
void Delete();

// Enabling: Copy and Cut need a focused edit with selected text; Paste an editable focused
// edit and text on the clipboard.
bool CanCopy();
bool CanPaste();

}  // namespace clipboard
