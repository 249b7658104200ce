#pragma once
// The failure raised when a value is beyond the largest finite double; it carries no other data.
#include <stdexcept>

class FloatingPointOverflow : public std::runtime_error {
 public:
  FloatingPointOverflow() : std::runtime_error("Floating point overflow") {}
};
