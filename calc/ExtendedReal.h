#pragma once
// Values with a 64-bit significand and an unbounded exponent, made from exact values by rounding
// to nearest (ties to even), and their rounding to double; does no reading or writing of text.
// Used inside the evaluator only: it exposes Boost's big integers.
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>

namespace calc {

using BigInt = boost::multiprecision::cpp_int;

struct Extended {
  bool negative = false;
  std::uint64_t significand = 0;  // top bit set, or 0 for a zero
  std::int64_t exponent = 0;      // the magnitude is significand * 2^exponent
};

// Rounds magnitude * 2^exponent to 64 significant bits. moreBelow says the true value is a little
// above that (nonzero bits were cut off below the magnitude); the magnitude then has at least 66 bits.
Extended RoundToExtended(bool negative, const BigInt& magnitude, std::int64_t exponent, bool moreBelow);

// The value of a double, exactly.
Extended FromDouble(double value);

// Rounds to double (subnormals included); throws FloatingPointOverflow when the rounded magnitude
// exceeds the largest finite double.
double ToDouble(const Extended& value);

// The operations, each computed exactly and rounded once to 64 significant bits.
Extended Add(const Extended& left, const Extended& right);
Extended Multiply(const Extended& left, const Extended& right);
Extended Divide(const Extended& left, const Extended& right);  // right must not be zero

// 10^n, exactly.
BigInt PowerOfTen(std::uint64_t n);

}  // namespace calc
