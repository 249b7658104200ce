#include "ExtendedReal.h"

#include "FloatingPointOverflow.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace calc {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Round to nearest, ties to even, given the kept bits' lowest bit, the first dropped bit and
// whether anything nonzero lies below that.
bool RoundsUp(bool keptIsOdd, bool halfBit, bool restNonzero) {
  return halfBit && (restNonzero || keptIsOdd);
}

}  // namespace

Extended RoundToExtended(bool negative, const BigInt& magnitude, std::int64_t exponent, bool moreBelow) {
  Extended result;
  result.negative = negative;
  if (magnitude == 0) return result;
  const auto bits = static_cast<std::int64_t>(boost::multiprecision::msb(magnitude)) + 1;
  if (bits <= 64) {
    assert(!moreBelow);
    const auto value = magnitude.convert_to<std::uint64_t>();
    // Shifting left loses nothing and puts the top bit in place: 5 has 3 bits, so it becomes 5 *
    // 2^61 with the exponent lowered by 61.
    result.significand = value << (64 - bits);
    result.exponent = exponent - (64 - bits);
    return result;
  }
  const auto cut = static_cast<unsigned>(bits - 64);
  auto significand = static_cast<BigInt>(magnitude >> cut).convert_to<std::uint64_t>();
  const bool halfBit = boost::multiprecision::bit_test(magnitude, cut - 1);
  // The lowest set bit tells whether anything lies under the half bit. For 2^64 + 1, cut is 1 and
  // the half bit is bit 0 itself, so this is a tie and the even 2^63 stays.
  const bool restNonzero = moreBelow || boost::multiprecision::lsb(magnitude) < cut - 1;
  std::int64_t resultExponent = exponent + cut;
  if (RoundsUp((significand & 1) != 0, halfBit, restNonzero)) {
    ++significand;
    if (significand == 0) {  // carried out of 64 bits
      significand = kTopBit;
      ++resultExponent;
    }
  }
  result.significand = significand;
  result.exponent = resultExponent;
  return result;
}

Extended FromDouble(double value) {
  assert(std::isfinite(value));
  Extended result;
  result.negative = std::signbit(value);
  if (value == 0) return result;
  int binaryExponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binaryExponent);  // in [0.5, 1)
  // The product lies in [2^63, 2^64), so it fits and has its top bit set, even for subnormals,
  // which frexp normalizes. 1.0 gives 2^63 with exponent -63.
  result.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  result.exponent = std::int64_t{binaryExponent} - 64;
  return result;
}

double ToDouble(const Extended& value) {
  const double zero = value.negative ? -0.0 : 0.0;
  if (value.significand == 0) return zero;
  // A double keeps 53 significant bits, and no bit of weight below 2^-1074.
  const std::int64_t drop = std::max<std::int64_t>(11, -1074 - value.exponent);
  if (drop > 64) return zero;  // below 2^-1075, half the smallest subnormal
  // Shifting a 64-bit value by 64 is undefined, hence the special case. The top bit is then the
  // half bit: exactly 2^-1075 ties to zero, anything larger rounds up to 2^-1074.
  const std::uint64_t kept = drop == 64 ? 0 : value.significand >> drop;
  const bool halfBit = ((value.significand >> (drop - 1)) & 1) != 0;
  const std::uint64_t restMask = (std::uint64_t{1} << (drop - 1)) - 1;
  std::uint64_t rounded = kept;
  if (RoundsUp((kept & 1) != 0, halfBit, (value.significand & restMask) != 0)) ++rounded;
  if (rounded == 0) return zero;
  const std::int64_t exponent = value.exponent + drop;  // rounded * 2^exponent, rounded <= 2^53
  const std::int64_t topBit = static_cast<std::int64_t>(std::bit_width(rounded)) - 1;
  // Tested after rounding, because a carry can cross the limit: rounded = 2^53 with exponent 971
  // is 2^1024 and must throw.
  if (topBit + exponent > 1023) throw FloatingPointOverflow();
  const double magnitude = std::ldexp(static_cast<double>(rounded), static_cast<int>(exponent));
  return value.negative ? -magnitude : magnitude;
}

Extended Add(const Extended& left, const Extended& right) {
  if (left.significand == 0 && right.significand == 0) {
    Extended zero;
    zero.negative = left.negative && right.negative;  // -0 + -0 is -0; any other sum of zeros is +0
    return zero;
  }
  if (left.significand == 0) return right;
  if (right.significand == 0) return left;
  // Aligning to the smaller exponent keeps both shifts nonnegative and the sum exact. For operands
  // from FromDouble the shift stays below 2100 bits.
  const std::int64_t base = std::min(left.exponent, right.exponent);
  const BigInt a = BigInt(left.significand) << static_cast<unsigned>(left.exponent - base);
  const BigInt b = BigInt(right.significand) << static_cast<unsigned>(right.exponent - base);
  if (left.negative == right.negative) return RoundToExtended(left.negative, a + b, base, false);
  if (a == b) return Extended{};  // exact cancellation gives +0
  // With opposite signs the larger magnitude gives the sign: 3 + -5 yields 5 - 3, negative.
  if (a > b) return RoundToExtended(left.negative, a - b, base, false);
  return RoundToExtended(right.negative, b - a, base, false);
}

Extended Multiply(const Extended& left, const Extended& right) {
  const bool negative = left.negative != right.negative;
  const BigInt product = BigInt(left.significand) * right.significand;
  // A zero operand makes the product 0, which RoundToExtended returns with the sign kept, so -0
  // survives.
  return RoundToExtended(negative, product, left.exponent + right.exponent, false);
}

Extended Divide(const Extended& left, const Extended& right) {
  assert(right.significand != 0);
  const bool negative = left.negative != right.negative;
  if (left.significand == 0) return Extended{negative, 0, 0};
  // 2^63 <= both significands < 2^64, so this quotient has at least 66 bits.
  constexpr unsigned kExtraBits = 66;
  const BigInt numerator = BigInt(left.significand) << kExtraBits;
  BigInt quotient;
  BigInt remainder;
  boost::multiprecision::divide_qr(numerator, BigInt(right.significand), quotient, remainder);
  // Subtracting kExtraBits undoes the numerator's shift. A nonzero remainder, as in 1/3, keeps a
  // cut-off quotient from passing for an exact tie.
  return RoundToExtended(negative, quotient, left.exponent - right.exponent - kExtraBits, remainder != 0);
}

BigInt PowerOfTen(std::uint64_t n) {
  return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(n));
}

}  // namespace calc
