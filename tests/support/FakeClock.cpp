#include "FakeClock.h"

void FakeClock::At(std::uint32_t atMs, std::function<void()> action) {
  actions_.emplace(std::make_pair(atMs, sequence_++), std::move(action));
}

void FakeClock::Idle(std::uint32_t maxMs, bool takeInput) {
  const std::uint64_t deadline = static_cast<std::uint64_t>(now_) + maxMs;
  if (!actions_.empty() && actions_.begin()->first.first <= deadline && takeInput) {
    auto next = actions_.begin();
    if (next->first.first > now_) now_ = next->first.first;
    auto action = std::move(next->second);
    actions_.erase(next);
    action();
    return;
  }
  if (maxMs >= 0x10000000u) {  // a loop waiting for input that will never come
    if (onStarved) onStarved();
    return;
  }
  now_ = static_cast<std::uint32_t>(deadline);
}
