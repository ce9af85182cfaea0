#pragma once
// A one-shot timer on QTimer for the plain link layers: it fires on the thread that owns it.

#include "platform/Clock.h"

#include <QTimer>

#include <functional>

namespace platform {

class QtOneShotTimer final : public OneShotTimer {
 public:
  explicit QtOneShotTimer(std::function<void()> onExpiry) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [callback = std::move(onExpiry)] { callback(); });
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace platform
