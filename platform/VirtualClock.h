#pragma once
// A clock and one-shot timers that move only when told to, for tests of long time-outs.

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class VirtualTimer;

class VirtualClock final : public Clock {
 public:
  std::int64_t NowMs() const override { return m_now; }

  // Moves time forward in steps, firing every timer that falls due on the way, in order.
  void Advance(std::int64_t milliseconds);

 private:
  friend class VirtualTimer;
  void Attach(VirtualTimer* timer) { m_timers.push_back(timer); }
  void Detach(VirtualTimer* timer);

  std::int64_t m_now = 0;
  std::vector<VirtualTimer*> m_timers;
};

class VirtualTimer final : public OneShotTimer {
 public:
  VirtualTimer(VirtualClock& clock, std::function<void()> onExpiry);
  ~VirtualTimer() override;
  VirtualTimer(const VirtualTimer&) = delete;
  VirtualTimer& operator=(const VirtualTimer&) = delete;

  void Start(int milliseconds) override;
  void Stop() override { m_active = false; }
  bool IsActive() const override { return m_active; }

 private:
  friend class VirtualClock;
  VirtualClock& m_clock;
  std::function<void()> m_onExpiry;
  bool m_active = false;
  std::int64_t m_due = 0;
};

}  // namespace platform
