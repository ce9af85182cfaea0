#include "platform/VirtualClock.h"

#include <algorithm>

namespace platform {

void VirtualClock::Detach(VirtualTimer* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

void VirtualClock::Advance(std::int64_t milliseconds) {
  const std::int64_t end = now_ + milliseconds;
  for (;;) {
    VirtualTimer* next = nullptr;
    for (VirtualTimer* timer : timers_) {
      if (timer->active_ && timer->due_ <= end && (!next || timer->due_ < next->due_)) next = timer;
    }
    if (!next) break;
    now_ = std::max(now_, next->due_);
    next->active_ = false;
    next->onExpiry_();
  }
  now_ = end;
}

VirtualTimer::VirtualTimer(VirtualClock& clock, std::function<void()> onExpiry)
    : clock_(clock), onExpiry_(std::move(onExpiry)) {
  clock_.Attach(this);
}

VirtualTimer::~VirtualTimer() { clock_.Detach(this); }

void VirtualTimer::Start(int milliseconds) {
  active_ = true;
  due_ = clock_.NowMs() + milliseconds;
}

}  // namespace platform
