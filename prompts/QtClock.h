#pragma once
// The real clock: a monotonic millisecond counter, and an idle step that
// sleeps in the Qt event dispatcher instead of spinning.
#include "Clock.h"

class QtClock : public Clock {
 public:
  std::uint32_t Ticks() override;
  void Idle(std::uint32_t maxMs) override;
};
