/*
 * Turns command ids into page or tab changes and offers the same ids as menu items. The command
 * tables drive both: AddMenus makes an item for each row with a path, and a triggered item passes
 * its id and a call of Execute to the runner, which decides how that call is run. The items live
 * in one map by id, which UpdateActions walks to enable them, so it affects only items already
 * made.
 */
#include "editing/PageCommands.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "app/QMVFormView.h"
#include "editing/PageCommandTable.h"
#include "editing/PageNavigator.h"
#include "editing/TabContainer.h"
#include "model/ProductType.h"

namespace {

// The sub-menu for the parts of `path` before its last, made on first use.
QMenu* SubMenu(QMenu& top, const QStringList& parts) {
  QMenu* menu = &top;
  // Stops before the last part, which is the item's own text. A path of one part therefore gives
  // the top menu itself.
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    QMenu* found = nullptr;
    for (QAction* action : menu->actions())
      if (action->menu() && action->text() == parts[i]) found = action->menu();
    menu = found ? found : menu->addMenu(parts[i]);
  }
  return menu;
}

}  // namespace

CPageCommands::CPageCommands(CQMVFormView& view, CPageNavigator& navigator, Runner run,
                             QObject* parent)
    : QObject(parent), m_view(view), m_navigator(navigator), m_run(std::move(run)) {}

bool CPageCommands::Execute(int id) {
  for (const TabCommand& command : TabCommandRows())
    if (command.id == id) {
      m_view.SelectTab(command.tab, true, true);
      return true;
    }
  for (const PageCommand& command : PageCommandRows())
    if (command.id == id) {
      m_navigator.ShowPageOf(CParamIndex(command.number, command.subIndex1, command.subIndex2));
      return true;
    }
  if (id != kPinEntryCommand) return false;
  // The tab is selected first because the page is then chosen in the view's current tab window.
  // The command counts as handled even when the tab could not be selected.
  if (m_view.SelectTab(kSecurityTab, true, true))
    if (auto* security = dynamic_cast<CTabContainer*>(m_view.GetTabWindow())) {
      bool outOfRange = false;
      security->SelectPage(kPinEntryPage, &outOfRange);
    }
  return true;
}

void CPageCommands::AddMenus(QMenu& view) {
  for (const TabCommand& command : TabCommandRows()) AddItem(view, command.id, command.path);
  for (const PageCommand& command : PageCommandRows()) AddItem(view, command.id, command.path);
  AddItem(view, kPinEntryCommand, kPinEntryPath);
}

// The items are made once and kept, so that the frame may rebuild its menus with them.
void CPageCommands::AddItem(QMenu& view, int id, const char* path) {
  if (!*path) return;
  const QStringList parts = QString(path).split(" > ");
  // A reference into the map: a new id starts as null, and the item made below is stored through
  // it.
  QAction*& action = m_actions[id];
  if (!action) {
    action = new QAction(parts.last(), this);
    connect(action, &QAction::triggered, this,
            [this, id] { m_run(id, [this, id] { Execute(id); }); });
  }
  QMenu* menu = SubMenu(view, parts);
  // Keeps a second call on the same menu from listing the item twice.
  if (!menu->actions().contains(action)) menu->addAction(action);
}

void CPageCommands::UpdateActions(bool busy, int accessLevel, const std::string& productType) {
  const bool enabled = !busy && accessLevel != 0;
  for (const auto& [id, action] : m_actions) action->setEnabled(enabled);
  if (QAction* vehicle = Action(kVehicleAdaptorCommand))
    vehicle->setText(productType.starts_with('B') ? "Vehicle Installation" : "Vehicle Adaptor");
  // Has to follow the loop above, which enables every item alike and would undo this narrower
  // condition.
  if (QAction* jack = Action(kJackSocketCommand))
    jack->setEnabled(enabled && HasJackSocket(productType));
}

QAction* CPageCommands::Action(int id) const {
  // Looks the id up without inserting it, since a null entry left in the map would be dereferenced
  // by the loop in UpdateActions.
  auto it = m_actions.find(id);
  return it == m_actions.end() ? nullptr : it->second;
}
