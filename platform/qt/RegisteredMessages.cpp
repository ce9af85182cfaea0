/*
 * Gives message names numbers from Qt's pool of event types and carries them in posted events. Two
 * maps, filled together under one mutex, serve the lookups by name and by number; entries are not
 * removed, so a number stays good while the process runs. Posting and recognising both require a
 * number that has a name.
 */
#include "platform/qt/RegisteredMessages.h"

#include <QCoreApplication>
#include <map>
#include <mutex>

namespace platform::qt {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, int> idsByName;
  std::map<int, std::string> namesById;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int RegisterMessage(const std::string& name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.idsByName.find(name);
  if (it != registry.idsByName.end()) return it->second;
  const int id = QEvent::registerEventType();
  // Qt answers -1 when its pool is used up; nothing is stored then.
  if (id < QEvent::User) return 0;
  registry.idsByName.emplace(name, id);
  registry.namesById.emplace(id, name);
  return id;
}

std::string RegisteredMessageName(int id) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.namesById.find(id);
  return it == registry.namesById.end() ? std::string() : it->second;
}

RegisteredMessageEvent::RegisteredMessageEvent(int id, quintptr wParam, qintptr lParam)
    : QEvent(static_cast<QEvent::Type>(id)), m_wParam(wParam), m_lParam(lParam) {}

bool PostRegisteredMessage(QObject* target, int id, quintptr wParam, qintptr lParam) {
  if (!target || RegisteredMessageName(id).empty()) return false;
  // The event must come from the heap: Qt's queue owns it and deletes it after delivery.
  QCoreApplication::postEvent(target, new RegisteredMessageEvent(id, wParam, lParam));
  return true;
}

const RegisteredMessageEvent* AsRegisteredMessage(const QEvent* event) {
  if (!event || RegisteredMessageName(static_cast<int>(event->type())).empty()) return nullptr;
  return static_cast<const RegisteredMessageEvent*>(event);
}

}  // namespace platform::qt
