#pragma once
// The evaluator's arithmetic: an operand text read into a double, and one operation on two doubles,
// each through a 64-bit significand with an unbounded exponent and then rounded to double (to
// nearest, ties to even). Writes no text.
#include <string>

namespace calc {

struct Operand {
  double value = 0;       // for a text that is not a number: its digits before the first unusable character
  bool isNumber = false;  // the whole text matches the number form
};

// Reads leading spaces, a sign, digits, a point with digits and an exponent, nothing after. Throws
// FloatingPointOverflow when the value (also the value of a text that is not a number) is beyond
// the largest finite double.
Operand ReadOperand(const std::string& text);

// left op right, op being '*', '+', '-' or '/'; for '/' right must not be zero. Throws
// FloatingPointOverflow when the rounded result is beyond the largest finite double.
double Calculate(double left, char op, double right);

}  // namespace calc
