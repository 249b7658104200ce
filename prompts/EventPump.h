#pragma once
// The prompt wait: dispatches events exactly as the main loop does until a
// time has passed, sleeping in between. It plays nothing itself.
#include <cstdint>
#include <functional>

#include "Clock.h"

class EventPump {
 public:
  // Waits nested deeper than this hold back keyboard and mouse input until an
  // inner wait ends, so a flood of input cannot exhaust the stack.
  static constexpr int kMaxInputDepth = 32;

  explicit EventPump(Clock& clock) : clock_(clock) {}

  // Waits at least ms milliseconds (unsigned 32-bit tick difference) while
  // dispatching every event that arrives; dispatches at least once, even for 0.
  // A wait given `until` ends early, after a dispatch, once it answers true.
  void WaitPumping(std::uint32_t ms, const std::function<bool()>& until = {});

  Clock& clock() { return clock_; }
  int Depth() const { return depth_; }
  int MaxDepthSeen() const { return maxDepthSeen_; }
  void ResetMaxDepth() { maxDepthSeen_ = depth_; }

  // Runs each time the outermost wait returns (the application uses it to
  // carry out an end request once no handler is waiting any more).
  void SetOutermostWaitEnded(std::function<void()> hook) { outermostEnded_ = std::move(hook); }

 private:
  Clock& clock_;
  int depth_ = 0;
  int maxDepthSeen_ = 0;
  std::function<void()> outermostEnded_;
};
