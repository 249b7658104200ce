#include "TwoDecimals.h"

#include "ExtendedReal.h"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace calc {
namespace {

// The decimal exponent of magnitude, or one less: repeatedly divides by the power of ten that the
// binary exponent suggests (b * 19728 / 65536 is just below b * log10(2)), with 64-bit significands.
std::int64_t DecimalExponentEstimate(double magnitude) {
  if (magnitude < 10) return 0;
  std::int64_t estimate = 0;
  Extended m = FromDouble(magnitude);
  for (;;) {
    const std::int64_t binaryExponent = m.exponent + 63;
    assert(binaryExponent >= 0);  // m stays at 1 or more
    const std::int64_t step = binaryExponent * 19728 / 65536;
    if (step == 0) return estimate;
    estimate += step;
    m = Divide(m, RoundToExtended(false, PowerOfTen(static_cast<std::uint64_t>(step)), 0, false));
  }
}

// magnitude / 10^scale rounded to a whole number, to nearest with ties to even.
BigInt CountOfPowerOfTen(double magnitude, std::int64_t scale) {
  int binaryExponent = 0;
  const double fraction = std::frexp(magnitude, &binaryExponent);
  BigInt numerator = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  BigInt denominator = 1;
  const std::int64_t exponent = std::int64_t{binaryExponent} - 53;
  if (exponent >= 0) numerator <<= static_cast<unsigned>(exponent);
  else denominator <<= static_cast<unsigned>(-exponent);
  if (scale >= 0) denominator *= PowerOfTen(static_cast<std::uint64_t>(scale));
  else numerator *= PowerOfTen(static_cast<std::uint64_t>(-scale));
  BigInt count;
  BigInt remainder;
  boost::multiprecision::divide_qr(numerator, denominator, count, remainder);
  const BigInt twice = remainder * 2;
  if (twice > denominator || (twice == denominator && boost::multiprecision::bit_test(count, 0))) ++count;
  return count;
}

// value's decimal digits, 19 at a time.
std::string DecimalText(BigInt value) {
  const BigInt chunk = PowerOfTen(19);
  std::string text;
  while (value >= chunk) {
    BigInt quotient;
    BigInt remainder;
    boost::multiprecision::divide_qr(value, chunk, quotient, remainder);
    const std::string digits = std::to_string(remainder.convert_to<std::uint64_t>());
    text.insert(0, digits);
    text.insert(0, 19 - digits.size(), '0');
    value = quotient;
  }
  return std::to_string(value.convert_to<std::uint64_t>()) + text;
}

std::string FixedForm(bool negative, const BigInt& count, std::int64_t scale) {
  // count * 10^scale rounded half up to hundredths.
  BigInt hundredths;
  if (scale >= -2) {
    hundredths = count * PowerOfTen(static_cast<std::uint64_t>(scale + 2));
  } else {
    const BigInt unit = PowerOfTen(static_cast<std::uint64_t>(-2 - scale));
    BigInt remainder;
    boost::multiprecision::divide_qr(count, unit, hundredths, remainder);
    if (remainder * 2 >= unit) ++hundredths;
  }
  BigInt whole;
  BigInt cents;
  boost::multiprecision::divide_qr(hundredths, BigInt(100), whole, cents);
  const auto centsValue = cents.convert_to<unsigned>();
  std::string text = negative ? "-" : "";
  text += DecimalText(whole);
  text += '.';
  text += static_cast<char>('0' + centsValue / 10);
  text += static_cast<char>('0' + centsValue % 10);
  return text;
}

std::string ExponentForm(bool negative, const BigInt& count, std::int64_t scale) {
  // count has 18 or more digits; keep two, half up on the rest.
  const std::string digits = DecimalText(count);
  auto exponent = static_cast<std::int64_t>(digits.size()) - 1 + scale;
  int leading = (digits[0] - '0') * 10 + (digits[1] - '0');
  if (digits.size() > 2 && digits[2] >= '5') ++leading;
  if (leading == 100) {
    leading = 10;
    ++exponent;
  }
  std::string exponentDigits = std::to_string(exponent);
  if (exponentDigits.size() < 4) exponentDigits.insert(0, 4 - exponentDigits.size(), '0');
  std::string text;
  text += negative ? '-' : ' ';
  text += static_cast<char>('0' + leading / 10);
  text += '.';
  text += static_cast<char>('0' + leading % 10);
  text += "E+";
  text += exponentDigits;
  return text;
}

}  // namespace

std::string WriteTwoDecimals(double value) {
  assert(std::isfinite(value));
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Keep 17 decimals below 10, else 18 (or 19) significant digits.
  const std::int64_t scale = DecimalExponentEstimate(magnitude) - 17;
  const BigInt count = CountOfPowerOfTen(magnitude, scale);
  if (magnitude < std::ldexp(1.0, 120)) return FixedForm(negative, count, scale);
  return ExponentForm(negative, count, scale);
}

}  // namespace calc
