#pragma once
// Time as the link layers see it. Layers below the user interface take a Clock and timers by
// reference so that time-outs of seconds or minutes can be driven in virtual time by tests.

#include <chrono>
#include <cstdint>

namespace platform {

// A monotonic millisecond clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
};

// The machine's steady clock.
class SteadyClock final : public Clock {
 public:
  std::int64_t NowMs() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

// A one-shot timer. Its owner arranges for the expiry callback to run on the thread that
// started it; starting a running timer restarts it.
class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
};

}  // namespace platform
