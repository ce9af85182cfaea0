/*
 * Builds one QAction for each catalogue entry and uses that same action in menus, tool bar and
 * shortcuts, so a state set by Apply shows in all of them. A triggered action goes through Trigger
 * to its registered handler and through Run, which may first have the page take its typed value.
 * SwitchMenu rebuilds both bars from the tables of a set, while a page's own menu is put back
 * separately.
 */
#include "app/FrameCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <string_view>

#include "app/CommandCatalog.h"
#include "app/ViewMenuItems.h"
#include "app/core/CommandIds.h"

// Q_INIT_RESOURCE declares an external function and therefore has to be used outside any
// namespace.
static void InitIconResources() { Q_INIT_RESOURCE(qmvprog); }

CFrameCommands::CFrameCommands(QMainWindow& frame)
    : QObject(&frame), m_frame(frame), m_toolBar(new QToolBar("Standard", &frame)) {
  InitIconResources();
  m_toolBar->setObjectName("toolBar");
  m_toolBar->setMovable(false);
  m_toolBar->setIconSize(QSize(24, 24));
  frame.addToolBar(Qt::TopToolBarArea, m_toolBar);

  for (const CommandInfo& info : AllCommands()) {
    auto* action = new QAction(QString::fromUtf8(info.text), &frame);
    action->setObjectName(QString("command%1").arg(info.id));
    action->setData(info.id);
    action->setCheckable(info.checkable);
    const QString tip = QString::fromUtf8(info.tip);
    action->setStatusTip(tip);
    // The tool tip is the menu text without its mnemonic and dots: "&Open..." becomes "Open".
    action->setToolTip(QString(info.text).remove(QChar('&')).remove("..."));
    if (*info.icon) action->setIcon(QIcon(QString(":/icons/%1.svg").arg(info.icon)));
    if (*info.shortcut) {
      action->setShortcut(QKeySequence(QString::fromUtf8(info.shortcut)));
      // The accelerators work in every menu set, whether or not a menu shows the command.
      frame.addAction(action);
    }
    // The handler is looked up when the action fires, so handlers can be registered after the
    // actions are built.
    connect(action, &QAction::triggered, this, [this, id = info.id] { Trigger(id); });
    m_actions.emplace(info.id, action);
  }
}

QAction* CFrameCommands::Action(int id) const {
  auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}

void CFrameCommands::SetHandler(int id, std::function<void()> handler) {
  m_handlers[id] = std::move(handler);
}

void CFrameCommands::Trigger(int id) {
  auto it = m_handlers.find(id);
  if (it != m_handlers.end()) Run(id, it->second);
}

void CFrameCommands::Run(int id, const std::function<void()>& command) {
  // The taker is called only for commands that take the typed value; with no taker set the command
  // runs at once.
  if (UseOfTypedValue(id) == TypedValueUse::Takes && m_takeTypedValue && !m_takeTypedValue())
    return;
  command();
}

void CFrameCommands::SwitchMenu(int setId, int accessLevel) {
  const std::vector<MenuInfo>& menus = MenuSet(setId);
  // Both tables are checked before either bar is touched, so a throw leaves the old set in place.
  // What is thrown is a string literal, to be caught as const char*.
  if (menus.empty()) throw "Could not change menu bar.";
  const std::vector<int>& buttons = ToolBarSet(setId);
  if (buttons.empty()) throw "Could not change tool bar.";

  QMenuBar* bar = m_frame.menuBar();
  // The menus of the old set go with it (later: the switch may come from one of their items);
  // a page's menu is its page's and only leaves the bar.
  for (QAction* old : bar->actions())
    if (old->menu() && old->menu()->parent() == bar) old->menu()->deleteLater();
  bar->clear();
  for (const MenuInfo& info : menus) {
    // The bar becomes the new menu's parent, which is how the next switch recognises the menus it
    // has to delete.
    QMenu* menu = bar->addMenu(QString::fromUtf8(info.title));
    for (int id : info.items) {
      if (id == 0) {
        menu->addSeparator();
      } else if (!(setId == menuset::Normal && id == cmd::DebugTerminal && accessLevel != 3)) {
        menu->addAction(Action(id));
      }
    }
    // The View menu is found by its exact title, so a changed title in the table would lose these
    // items.
    if (setId == menuset::Normal && std::string_view(info.title) == "&View" && m_viewMenuItems) {
      menu->addSeparator();
      m_viewMenuItems->AddTo(*menu);
    }
  }
  // Clearing the bar took the page's menu out too; it goes back once the others stand, because its
  // place is counted from them.
  InsertPageMenu();
  m_toolBar->clear();
  for (int id : buttons) {
    if (id == 0)
      m_toolBar->addSeparator();
    else
      m_toolBar->addAction(Action(id));
  }
  m_currentSet = setId;
}

void CFrameCommands::SetPageMenu(QMenu* menu) {
  // The QPointer is null once the page has destroyed its menu, so a dead menu is never removed
  // here.
  if (m_pageMenu) m_frame.menuBar()->removeAction(m_pageMenu->menuAction());
  m_pageMenu = menu;
  InsertPageMenu();
}

void CFrameCommands::InsertPageMenu() {
  if (!m_pageMenu) return;
  QMenuBar* bar = m_frame.menuBar();
  const QList<QAction*> menus = bar->actions();
  // Inserting before the second menu puts it second: A, B becomes A, page, B. With fewer than two
  // menus the null position appends it.
  bar->insertMenu(menus.size() > 1 ? menus[1] : nullptr, m_pageMenu);
}

void CFrameCommands::Apply(const FrameState& state) {
  for (const auto& [id, action] : m_actions) {
    const CommandState command = EvaluateCommand(id, state);
    action->setEnabled(command.enabled);
    // Changing the check mark this way emits toggled but not triggered, so the command does not
    // run.
    if (action->isCheckable()) action->setChecked(command.checked);
    action->setVisible(!command.removed);
  }
  if (m_viewMenuItems) m_viewMenuItems->Update(state);
}
