#pragma once
// The editing commands of the main window: paging and Goto (F3, F4, F9, F5) and the clipboard
// commands go to the frame's command dispatcher; the View menu's page commands come as menu
// items that PageCommands().AddMenus puts under the View menu, and run through the dispatcher
// as the frame's own commands do.

#include <functional>

#include "editing/PageCommands.h"
#include "editing/PageNavigator.h"

class CEditingStore;
class CFrameCommands;
class CQMVFormView;
class CTabRegistry;

class CEditingCommands {
 public:
  // The program's own Delete command (the folder panes' context menu sends it): it deletes the
  // focused edit's selected text, or lets the focused pane delete its selection, exactly as the
  // Edit menu's standard Delete does.
  static constexpr int kEditDelete = 40055;

  CEditingCommands(CFrameCommands& commands, CQMVFormView& view, CEditingStore& store,
                   const CTabRegistry& registry, std::function<int()> accessLevel);

  CPageNavigator& Navigator() { return m_navigator; }
  CPageCommands& PageCommands() { return m_pageCommands; }

 private:
  CPageNavigator m_navigator;
  CPageCommands m_pageCommands;
};
