#pragma once
// A tree whose owner may refuse a change of the selected item made by the user (a click or the
// keyboard): the tree then stays on its item.

#include <QTreeWidget>
#include <functional>

namespace platform::qt {

class VetoTreeWidget : public QTreeWidget {
  Q_OBJECT
 public:
  explicit VetoTreeWidget(QWidget* parent = nullptr);

  // Asked before the user's change to `to` is kept; false refuses it.
  void SetSelectionGuard(std::function<bool(QTreeWidgetItem* to)> guard);

  // Selects `item` as the program's own choice: not asked and not reported.
  void SelectWithoutAsking(QTreeWidgetItem* item);

 signals:
  // The user moved the selection to `item` and the guard allowed it.
  void selectionAccepted(QTreeWidgetItem* item);

 private:
  void OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

  std::function<bool(QTreeWidgetItem*)> m_guard;
  bool m_programmatic = false;
};

}  // namespace platform::qt
