#pragma once
// A clock the test drives: time moves only when a wait idles, jumping to the
// next scheduled action or to the wait's deadline. Actions run inside the
// wait that reaches their time, as real input would; events posted to Qt's
// queue are dispatched at once, with no time passing.
#include <cstdint>
#include <functional>
#include <map>

#include "Clock.h"

class FakeClock : public Clock {
 public:
  std::uint32_t Ticks() override { return now_; }
  void Idle(std::uint32_t maxMs) override;

  // Runs action when the clock reaches atMs (absolute test time).
  void At(std::uint32_t atMs, std::function<void()> action);
  // Runs action afterMs from now.
  void After(std::uint32_t afterMs, std::function<void()> action) { At(now_ + afterMs, std::move(action)); }

  std::uint32_t Now() const { return now_; }
  bool HasPending() const { return !actions_.empty(); }

  // Called when a loop idles forever with nothing scheduled: the test forgot
  // to close a screen. The fixture closes the innermost one so the test ends.
  std::function<void()> onStarved;

 private:
  std::uint32_t now_ = 1000;
  std::uint64_t sequence_ = 0;
  std::map<std::pair<std::uint32_t, std::uint64_t>, std::function<void()>> actions_;
};
