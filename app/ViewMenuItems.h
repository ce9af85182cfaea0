#pragma once
// Items that a layer above the shell puts into the View menu of the normal menu set: the frame
// adds them each time it rebuilds its menus and lets them follow its state in updateActions().

#include "app/core/CommandRules.h"

class QMenu;

class CViewMenuItems {
 public:
  virtual ~CViewMenuItems() = default;

  // Adds the items below the frame's own View commands.
  virtual void AddTo(QMenu& view) = 0;
  // Enables the items for the frame's state.
  virtual void Update(const FrameState& state) = 0;
};
