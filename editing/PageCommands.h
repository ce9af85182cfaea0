#pragma once
// Carries out the View menu's tab and page commands and builds their menu items: a page
// command goes to its fixed parameter as Goto does, so it stays on a page whose value is wrong.

#include <QObject>
#include <functional>
#include <map>
#include <string>

class CPageNavigator;
class CQMVFormView;
class QAction;
class QMenu;

class CPageCommands : public QObject {
  Q_OBJECT
 public:
  // Runs the command `id` of a menu item as the frame runs each of its commands.
  using Runner = std::function<void(int id, const std::function<void()>& command)>;

  // The menu items' commands go through `run`.
  CPageCommands(CQMVFormView& view, CPageNavigator& navigator, Runner run,
                QObject* parent = nullptr);

  // Carries out command `id`; false when it is none of the page commands.
  bool Execute(int id);
  // Adds the commands that have a menu path as items of sub-menus of `view`; each call (a
  // rebuilt menu) adds the same items again.
  void AddMenus(QMenu& view);
  // Every command needs a user logged on and no radio operation running. The Vehicle Adaptor
  // item reads "Vehicle Installation" on a mobile radio (product type beginning with B), and
  // Jack Socket is offered only on radios whose third product-type character allows one.
  void UpdateActions(bool busy, int accessLevel, const std::string& productType);

  QAction* Action(int id) const;

 private:
  void AddItem(QMenu& view, int id, const char* path);

  CQMVFormView& m_view;
  CPageNavigator& m_navigator;
  Runner m_run;
  std::map<int, QAction*> m_actions;
};
