#pragma once
// The prompt wait: dispatches events exactly as the main loop does until a
// time has passed, sleeping in between. It plays nothing itself, and it never
// sets input aside: bounding how deep input may nest is the application's job.
#include <cstdint>
#include <functional>

#include "Clock.h"

class EventPump {
 public:
  explicit EventPump(Clock& clock) : clock_(clock) {}

  // Waits at least ms milliseconds (unsigned 32-bit tick difference) while
  // dispatching every event that arrives; dispatches at least once, even for 0.
  // A wait given `until` ends early, after a dispatch, once it answers true.
  void WaitPumping(std::uint32_t ms, const std::function<bool()>& until = {});

  Clock& clock() { return clock_; }
  int Depth() const { return depth_; }
  int MaxDepthSeen() const { return maxDepthSeen_; }
  void ResetMaxDepth() { maxDepthSeen_ = depth_; }

  // Runs each time a wait returns, with the depth left after it (the
  // application delivers input it held back, and carries out an end request
  // once no handler is waiting any more).
  void SetWaitEnded(std::function<void(int depth)> hook) { waitEnded_ = std::move(hook); }

 private:
  Clock& clock_;
  int depth_ = 0;
  int maxDepthSeen_ = 0;
  std::function<void(int)> waitEnded_;
};
