#pragma once
// The millisecond tick counter and the idle step of a prompt wait, behind an
// interface so that tests drive time themselves.
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some start, 32 bits, wrapping.
  virtual std::uint32_t Ticks() = 0;
  // Sleeps until an event arrives or maxMs have passed, whichever comes first,
  // dispatching what arrives. May return early.
  virtual void Idle(std::uint32_t maxMs) = 0;
};
