#pragma once
// Plays the user of modal dialogs: while a command runs, each step acts on the dialog that is
// shown at that moment, in order. A step returns false to be tried again at the next tick (a
// button not yet enabled). A dialog that no step expects is failed and closed.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

class DialogScript {
 public:
  using Step = std::function<bool(QWidget& dialog)>;

  DialogScript() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start(5);
  }

  // A step on a dialog of type D, tried until it returns true; a dialog of another type fails
  // the test and is closed.
  template <typename D>
  DialogScript& ThenWhen(std::function<bool(D&)> act) {
    m_steps.push_back([act](QWidget& widget) {
      auto* dialog = qobject_cast<D*>(&widget);
      if (!dialog) {
        ADD_FAILURE() << "expected " << D::staticMetaObject.className() << ", shown "
                      << widget.metaObject()->className();
        static_cast<QDialog&>(widget).reject();
        return true;
      }
      return act(*dialog);
    });
    return *this;
  }
  template <typename D>
  DialogScript& Then(std::function<void(D&)> act) {
    return ThenWhen<D>(std::function<bool(D&)>([act](D& dialog) {
      act(dialog);
      return true;
    }));
  }

  bool Finished() const { return m_next == m_steps.size(); }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (Finished()) {
      ADD_FAILURE() << "unexpected dialog " << modal->windowTitle().toStdString();
      // A command that reopens a refused dialog for ever would never return.
      if (++m_unexpected > 20) std::abort();
      static_cast<QDialog*>(modal)->reject();
      return;
    }
    if (m_steps[m_next](*modal)) ++m_next;
  }

  QTimer m_timer;
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_unexpected = 0;
};
