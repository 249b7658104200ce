#pragma once
// The result's text with two decimals: fixed form below 2^120, the ten-character exponent form at
// and above it. Does not shorten ".00"; the evaluator does.
#include <string>

namespace calc {

// value must be finite. The sign comes from the sign bit, so -0 is written "-0.00".
std::string WriteTwoDecimals(double value);

}  // namespace calc
