/*
 * Alternates event dispatch with idling on the clock until the time passes or the condition holds;
 * handlers run by the dispatch may wait again, so a guard counts the nesting.
 */
#include "EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>

void EventPump::WaitPumping(std::uint32_t ms, const std::function<bool()>& until) {
  struct DepthGuard {
    EventPump& pump;
    explicit DepthGuard(EventPump& p) : pump(p) {
      if (++pump.depth_ > pump.maxDepthSeen_) pump.maxDepthSeen_ = pump.depth_;
    }
    ~DepthGuard() {
      if (--pump.depth_ == 0 && pump.outermostEnded_) pump.outermostEnded_();
    }
  } guard(*this);

  const bool takeInput = depth_ <= kMaxInputDepth;
  const auto flags = takeInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  const std::uint32_t t0 = clock_.Ticks();
  for (;;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(flags);
    if (until && until()) break;
    // Unsigned subtraction survives a tick wrap: from 0xFFFFFFF0 to 0x10 it gives 32.
    const std::uint32_t elapsed = clock_.Ticks() - t0;
    if (elapsed >= ms) break;
    clock_.Idle(ms - elapsed, takeInput);
  }
}
