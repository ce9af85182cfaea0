#pragma once
// The main frame's commands as actions: built once from the command catalogue, shown in the
// menu bar and tool bar of the current set, enabled by the enabling rules, and dispatched to
// the handler each part of the program registers for its commands. A command without a handler
// is shown with its rule but does nothing yet.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

#include "app/core/CommandRules.h"

class CViewMenuItems;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class CFrameCommands : public QObject {
  Q_OBJECT
 public:
  explicit CFrameCommands(QMainWindow& frame);

  QAction* Action(int id) const;
  void SetHandler(int id, std::function<void()> handler);
  bool HasHandler(int id) const { return m_handlers.count(id) != 0; }
  // Commits the value typed into the page; false when the page refused it and holds it, or
  // refuses to be left.
  void SetTypedValueTaker(std::function<bool()> take) { m_takeTypedValue = std::move(take); }
  // Runs `command` as command `id` of a menu, the tool bar or a key; every command passes
  // here. A tool-bar button or a key leaves the keyboard focus in the page (opening a menu
  // takes it), so what the user typed there is taken first, and a command never runs over a
  // value the page refused or a page that refuses to be left: the refusal is shown and the text
  // stays to be mended, as on Tab.
  void Run(int id, const std::function<void()>& command);

  // Shows the menus and tool bar of `setId`. The Debug Terminal is offered in the normal set
  // at access level 3 only. Throws "Could not change menu bar." for an unknown set.
  void SwitchMenu(int setId, int accessLevel);
  int CurrentSet() const { return m_currentSet; }
  // The items the editing layer adds under View in the normal set; null for none. Takes effect
  // at the next SwitchMenu.
  void SetViewMenuItems(CViewMenuItems* items) { m_viewMenuItems = items; }

  // A page's own menu (the Folders menu) in the menu bar after its first menu, in every set, for
  // as long as the menu exists; null takes it out. The menu stays its page's: the bar never
  // deletes it.
  void SetPageMenu(QMenu* menu);

  // Applies the enabling rules to every command.
  void Apply(const FrameState& state);

  QToolBar* ToolBar() const { return m_toolBar; }

 private:
  void Trigger(int id);
  void InsertPageMenu();

  QMainWindow& m_frame;
  QToolBar* m_toolBar;
  std::map<int, QAction*> m_actions;
  std::map<int, std::function<void()>> m_handlers;
  std::function<bool()> m_takeTypedValue;
  CViewMenuItems* m_viewMenuItems = nullptr;
  QPointer<QMenu> m_pageMenu;
  int m_currentSet = 0;
};
