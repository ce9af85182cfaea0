#pragma once
// Waiting in the tests that run a Qt event loop: the code under test works through it (timers,
// posted messages, the comms thread's replies), so a test turns the loop until what it waits
// for has happened.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// The presence check's wait in the window tests: longer than any test, so that a check comes
// only when a test starts one.
inline constexpr int kNoPresenceCheckMs = 24 * 60 * 60 * 1000;

// Runs the event loop until `condition` holds; false when `timeout` passed first.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!condition()) {
    if (elapsed.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Runs the event loop until every event posted before the call has been handled: a queued call
// posted now comes after them.
inline void RunPostedEvents() {
  bool reached = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
  WaitUntil([&] { return reached; });
}

// The data of a request that reads one parameter: its number, high byte first.
inline std::vector<std::uint8_t> ReadOf(std::uint16_t parameter) {
  return {static_cast<std::uint8_t>(parameter >> 8), static_cast<std::uint8_t>(parameter)};
}
