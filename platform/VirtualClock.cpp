/*
 * Moves simulated time from one expiry to the next. Timers join the clock's list when built and
 * leave it when destroyed, so the clock must outlive them.
 */
#include "platform/VirtualClock.h"

#include <algorithm>

namespace platform {

void VirtualClock::Detach(VirtualTimer* timer) {
  m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

void VirtualClock::Advance(std::int64_t milliseconds) {
  const std::int64_t end = m_now + milliseconds;
  for (;;) {
    VirtualTimer* next = nullptr;
    for (VirtualTimer* timer : m_timers) {
      if (timer->m_active && timer->m_due <= end && (!next || timer->m_due < next->m_due))
        next = timer;
    }
    if (!next) break;
    m_now = std::max(m_now, next->m_due);
    // Disarmed before the callback, so that the callback can call Start again; if the new due time
    // is within end, it fires in this same Advance.
    next->m_active = false;
    next->m_onExpiry();
  }
  m_now = end;
}

VirtualTimer::VirtualTimer(VirtualClock& clock, std::function<void()> onExpiry)
    : m_clock(clock), m_onExpiry(std::move(onExpiry)) {
  m_clock.Attach(this);
}

VirtualTimer::~VirtualTimer() { m_clock.Detach(this); }

void VirtualTimer::Start(int milliseconds) {
  m_active = true;
  m_due = m_clock.NowMs() + milliseconds;
}

}  // namespace platform
