#pragma once
// A tab strip whose owner may refuse a change of selection made by the user (a click, the
// keyboard or the wheel): the strip then stays on its tab.

#include <QTabBar>
#include <functional>

namespace platform::qt {

class VetoTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit VetoTabBar(QWidget* parent = nullptr);

  // Asked before the user's change from tab `from` to `to` is kept; false refuses it.
  void SetSelectionGuard(std::function<bool(int from, int to)> guard);

  // Selects `index` as the program's own choice: not asked and not reported.
  void SelectWithoutAsking(int index);

 signals:
  // The user moved the selection to `index` and the guard allowed it.
  void selectionAccepted(int index);

 private:
  void OnCurrentChanged(int index);

  std::function<bool(int, int)> m_guard;
  int m_acceptedIndex = -1;
  bool m_programmatic = false;
};

}  // namespace platform::qt
