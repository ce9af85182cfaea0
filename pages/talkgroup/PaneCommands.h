#pragma once
// A command of a pane's menu: its text, with the command id as the action's data.

#include <QAction>
#include <QMenu>

inline QAction* AddPaneCommand(QMenu* menu, int id, const char* text) {
  QAction* action = menu->addAction(text);
  action->setData(id);
  return action;
}
