#pragma once
// A one-shot timer on QTimer for the plain link layers: it fires on the thread that owns it.

#include "platform/Clock.h"

#include <QTimer>

#include <functional>

namespace platform {

class QtOneShotTimer final : public OneShotTimer {
 public:
  explicit QtOneShotTimer(std::function<void()> onExpiry) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [callback = std::move(onExpiry)] { callback(); });
  }
  void Start(int milliseconds) override { m_timer.start(milliseconds); }
  void Stop() override { m_timer.stop(); }
  bool IsActive() const override { return m_timer.isActive(); }

 private:
  QTimer m_timer;
};

}  // namespace platform
