#pragma once
// A pane of a page (a tree or list beside the page's edits) that takes the Edit menu's Cut,
// Copy, Paste and Delete itself while it has the focus, as it takes their keys: the frame's
// clipboard commands hand them to the focused pane before they look for a focused edit.

class CPaneCommandTarget {
 public:
  // The command ids a pane receives.
  static constexpr int kCut = 57635, kCopy = 57634, kPaste = 57637, kDelete = 40055;

  virtual ~CPaneCommandTarget() = default;
  // Runs the command on the pane's selection; a command the pane does not offer does nothing.
  virtual void RunEditCommand(int command) = 0;
};
