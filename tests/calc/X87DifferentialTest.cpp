// The arithmetic and the writing compared with the x87 80-bit long double, whose 64-bit
// significand and rounding to double are what the evaluator must match, over seeded random cases.
#include "Arithmetic.h"
#include "FloatingPointOverflow.h"
#include "TwoDecimals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr bool kX87LongDouble = LDBL_MANT_DIG == 64;
#if defined(__GLIBC__)
constexpr bool kExactLibraryConversions = true;  // strtold and printf are exact
#else
constexpr bool kExactLibraryConversions = false;
#endif

// A double's bits, or nothing for the overflow failure.
using Outcome = std::optional<std::uint64_t>;

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// An 80-bit value rounded to double by the x87, or nothing when the rounding overflows.
std::optional<double> X87ToDouble(long double value) {
  // From DBL_MAX plus half its last unit up, the rounding gives 2^1024.
  const long double threshold = std::ldexp(static_cast<long double>((std::uint64_t{1} << 54) - 1), 970);
  if (std::fabs(value) >= threshold) return std::nullopt;
  return static_cast<double>(value);
}

Outcome ToOutcome(std::optional<double> value) {
  if (!value) return std::nullopt;
  return Bits(*value);
}

std::optional<double> OursRead(const std::string& text) {
  try {
    const calc::Operand operand = calc::ReadOperand(text);
    EXPECT_TRUE(operand.isNumber) << text;
    return operand.value;
  } catch (const FloatingPointOverflow&) {
    return std::nullopt;
  }
}

std::optional<double> X87Read(const std::string& text) { return X87ToDouble(std::strtold(text.c_str(), nullptr)); }

std::optional<double> X87Calculate(double left, char op, double right) {
  const long double a = left;
  const long double b = right;
  switch (op) {
    case '*': return X87ToDouble(a * b);
    case '+': return X87ToDouble(a + b);
    case '-': return X87ToDouble(a - b);
    default: return X87ToDouble(a / b);
  }
}

std::optional<double> OursCalculate(double left, char op, double right) {
  try {
    return calc::Calculate(left, op, right);
  } catch (const FloatingPointOverflow&) {
    return std::nullopt;
  }
}

std::string Describe(const Outcome& outcome) {
  if (!outcome) return "overflow";
  double value = 0;
  std::memcpy(&value, &*outcome, sizeof value);
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// A finite double of random sign and exponent, often subnormal or close to the ends of the range.
double RandomDouble(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> pick(0, 9);
  std::uint64_t exponentField = 0;
  switch (pick(rng)) {
    case 0: exponentField = std::uniform_int_distribution<std::uint64_t>(0, 3)(rng); break;
    case 1: exponentField = std::uniform_int_distribution<std::uint64_t>(2040, 2046)(rng); break;
    case 2: exponentField = std::uniform_int_distribution<std::uint64_t>(1000, 1050)(rng); break;
    default: exponentField = std::uniform_int_distribution<std::uint64_t>(0, 2046)(rng); break;
  }
  std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
  if (pick(rng) == 0) mantissa &= ~std::uint64_t{0} << 40;  // short significands give exact ties
  const std::uint64_t bits = (rng() & (std::uint64_t{1} << 63)) | (exponentField << 52) | mantissa;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The exact value of a long double in fixed notation.
std::string ExactFixed(long double value) {
  static char buffer[1700];
  std::snprintf(buffer, sizeof buffer, "%.1250Lf", value);
  return buffer;
}

// (a + b) / 2, exactly, of two fixed-notation texts with the same count of decimals.
std::string Average(std::string a, std::string b) {
  const std::size_t decimals = a.size() - a.find('.') - 1;
  a.erase(a.find('.'), 1);
  b.erase(b.find('.'), 1);
  const std::size_t length = std::max(a.size(), b.size()) + 1;
  a.insert(0, length - a.size(), '0');
  b.insert(0, length - b.size(), '0');
  std::string sum(length, '0');
  int carry = 0;
  for (std::size_t i = length; i-- > 0;) {
    const int digit = (a[i] - '0') + (b[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  std::string half;
  int remainder = 0;
  for (const char c : sum) {
    const int value = remainder * 10 + (c - '0');
    half += static_cast<char>('0' + value / 2);
    remainder = value % 2;
  }
  if (remainder != 0) half += '5';
  half.insert(half.size() - decimals - (remainder != 0 ? 1 : 0), ".");
  return half;
}

// A text of more digits than the reader keeps, just below, at or just above the midpoint between
// a double's midpoint and its 64-bit neighbour: only an exact reading rounds each the right way.
std::string NearExtendedMidpoint(std::mt19937_64& rng) {
  double low = std::fabs(RandomDouble(rng));
  if (low == DBL_MAX) low = std::nextafter(low, 0.0);
  const long double midpoint = (static_cast<long double>(low) + std::nextafter(low, HUGE_VAL)) / 2;
  const long double neighbour = std::nextafter(midpoint, rng() % 2 ? HUGE_VALL : 0.0L);
  std::string text = Average(ExactFixed(midpoint), ExactFixed(neighbour));
  text.erase(text.find_last_not_of('0') + 1);
  switch (rng() % 3) {
    case 0: {  // cut after some significant digits: just below
      const std::size_t first = text.find_first_not_of("0.");
      const std::size_t keep = first + 20 + rng() % (text.size() - first);
      if (keep < text.size()) text.resize(keep);
      break;
    }
    case 1:  // just above
      if (text.find('.') == std::string::npos) text += '.';
      text += std::string(rng() % 400, '0') + "1";
      break;
    default:  // exactly at it
      break;
  }
  return text;
}

// A decimal text, often very close to the midpoint between two doubles, where rounding twice (to
// 64 bits, then to 53) differs from rounding once.
std::string RandomDecimal(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> pick(0, 3);
  std::string text;
  if (pick(rng) == 0) text += "  ";
  if (pick(rng) == 0) text += pick(rng) < 2 ? "-" : "+";
  char buffer[2048];
  switch (pick(rng)) {
    case 0: {
      // Random digits, a point somewhere and an exponent over the whole range and beyond.
      const int count = std::uniform_int_distribution<int>(1, 25)(rng);
      const int point = std::uniform_int_distribution<int>(-1, count)(rng);
      for (int i = 0; i < count; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>('0' + rng() % 10);
      }
      std::snprintf(buffer, sizeof buffer, "e%d", std::uniform_int_distribution<int>(-360, 330)(rng));
      return text + buffer;
    }
    case 1:
      return text + NearExtendedMidpoint(rng);
    default:
      break;
  }
  double low = std::fabs(RandomDouble(rng));
  if (low == DBL_MAX) low = std::nextafter(low, 0.0);
  const long double midpoint = (static_cast<long double>(low) + std::nextafter(low, HUGE_VAL)) / 2;  // exact
  const int digits = pick(rng) == 0 ? 800 : std::uniform_int_distribution<int>(16, 24)(rng);
  std::snprintf(buffer, sizeof buffer, "%.*Le", digits, midpoint);
  std::string number = buffer;
  if (digits == 800 && pick(rng) < 2) {
    // Just above or at the midpoint, with more digits than the reader keeps.
    const std::size_t e = number.find('e');
    number.insert(e, std::string(std::uniform_int_distribution<int>(10, 300)(rng), '0') + (pick(rng) < 2 ? "1" : "0"));
  }
  return text + number;
}

TEST(X87Differential, ReadingMatches) {
  if (!kX87LongDouble || !kExactLibraryConversions) GTEST_SKIP() << "needs an 80-bit long double and glibc";
  std::mt19937_64 rng(20240501);
  for (int i = 0; i < 60000; ++i) {
    const std::string text = RandomDecimal(rng);
    const Outcome expected = ToOutcome(X87Read(text));
    const Outcome actual = ToOutcome(OursRead(text));
    ASSERT_EQ(actual, expected) << text << ": " << Describe(actual) << " instead of " << Describe(expected);
  }
}

TEST(X87Differential, ReadingThenOperationMatches) {
  if (!kX87LongDouble || !kExactLibraryConversions) GTEST_SKIP() << "needs an 80-bit long double and glibc";
  std::mt19937_64 rng(20240502);
  const char ops[] = {'*', '+', '-', '/'};
  for (int i = 0; i < 60000; ++i) {
    const std::string leftText = RandomDecimal(rng);
    const std::string rightText = RandomDecimal(rng);
    const char op = ops[rng() % 4];
    const std::optional<double> left = X87Read(leftText);
    const std::optional<double> right = X87Read(rightText);
    Outcome expected;
    if (left && right) {
      if (op == '/' && *right == 0) continue;
      expected = ToOutcome(X87Calculate(*left, op, *right));
    }
    Outcome actual;
    try {
      const calc::Operand a = calc::ReadOperand(leftText);
      const calc::Operand b = calc::ReadOperand(rightText);
      actual = Bits(calc::Calculate(a.value, op, b.value));
    } catch (const FloatingPointOverflow&) {
      actual = std::nullopt;
    }
    ASSERT_EQ(actual, expected) << leftText << " " << op << " " << rightText << ": " << Describe(actual)
                                << " instead of " << Describe(expected);
  }
}

TEST(X87Differential, OperationsMatch) {
  if (!kX87LongDouble) GTEST_SKIP() << "needs an 80-bit long double";
  std::mt19937_64 rng(20240503);
  const char ops[] = {'*', '+', '-', '/'};
  for (int i = 0; i < 400000; ++i) {
    const double left = RandomDouble(rng);
    double right = RandomDouble(rng);
    if (rng() % 4 == 0) right = std::ldexp(left, static_cast<int>(rng() % 130) - 65) * (1 + std::ldexp(double(rng() % 1024), -60));  // close exponents
    if (rng() % 8 == 0) right = -left;
    if (!std::isfinite(right)) continue;
    const char op = ops[rng() % 4];
    if (op == '/' && right == 0) continue;
    const Outcome expected = ToOutcome(X87Calculate(left, op, right));
    const Outcome actual = ToOutcome(OursCalculate(left, op, right));
    ASSERT_EQ(actual, expected) << std::hexfloat << left << " " << op << " " << right << ": " << Describe(actual)
                                << " instead of " << Describe(expected);
  }
}

// The two-decimal writing done on decimal digit strings: the exact expansion from printf and the
// exponent estimate on the x87.
class DecimalDigits {
 public:
  // value = digits * 10^scale
  DecimalDigits(std::string digits, long scale) : digits_(std::move(digits)), scale_(scale) {}

  // Drops digits below 10^newScale; ties go to even, or up when halfUp.
  void RoundTo(long newScale, bool halfUp) {
    if (newScale <= scale_) {
      digits_.append(static_cast<std::size_t>(scale_ - newScale), '0');
      scale_ = newScale;
      return;
    }
    const auto drop = static_cast<std::size_t>(newScale - scale_);
    if (digits_.size() < drop + 1) digits_.insert(0, drop + 1 - digits_.size(), '0');
    const std::string rest = digits_.substr(digits_.size() - drop);
    digits_.resize(digits_.size() - drop);
    scale_ = newScale;
    const bool restAfterFirstNonzero = rest.find_first_not_of('0', 1) != std::string::npos;
    bool up = rest[0] > '5' || (rest[0] == '5' && (halfUp || restAfterFirstNonzero));
    if (rest[0] == '5' && !halfUp && !restAfterFirstNonzero) up = (digits_.back() - '0') % 2 == 1;
    if (up) Increment();
  }
  std::string Significant() const {
    const std::size_t first = digits_.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits_.substr(first);
  }
  long Scale() const { return scale_; }

 private:
  void Increment() {
    for (std::size_t i = digits_.size(); i-- > 0;) {
      if (digits_[i] != '9') {
        ++digits_[i];
        return;
      }
      digits_[i] = '0';
    }
    digits_.insert(0, "1");
  }
  std::string digits_;
  long scale_;
};

std::string OracleTwoDecimals(double value) {
  const bool negative = std::signbit(value);
  const long double magnitude = std::fabs(static_cast<long double>(value));
  long estimate = 0;
  if (magnitude >= 10) {
    long double m = magnitude;
    for (;;) {
      const long step = static_cast<long>(std::ilogb(m)) * 19728 / 65536;
      if (step == 0) break;
      estimate += step;
      m /= std::strtold(("1e" + std::to_string(step)).c_str(), nullptr);
    }
  }
  static char buffer[2000];
  std::snprintf(buffer, sizeof buffer, "%.1100Lf", magnitude);
  std::string expansion = buffer;
  expansion.erase(expansion.find('.'), 1);
  DecimalDigits digits(expansion, -1100);
  digits.RoundTo(estimate - 17, false);
  if (std::fabs(value) < std::ldexp(1.0, 120)) {
    digits.RoundTo(-2, true);
    std::string all = digits.Significant();
    if (all.size() < 3) all.insert(0, 3 - all.size(), '0');
    return (negative ? "-" : "") + all.substr(0, all.size() - 2) + "." + all.substr(all.size() - 2);
  }
  const std::string significant = digits.Significant();
  long exponent = static_cast<long>(significant.size()) - 1 + digits.Scale();
  DecimalDigits leading(significant, 0);
  leading.RoundTo(static_cast<long>(significant.size()) - 2, true);
  std::string two = leading.Significant();
  if (two.size() == 3) {
    two = "10";
    ++exponent;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%c%c.%cE+%04ld", negative ? '-' : ' ', two[0], two[1], exponent);
  return text;
}

// A double near a rounding boundary of the writing, or anywhere.
double RandomWritingCase(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> pick(0, 5);
  const double sign = rng() % 2 ? -1.0 : 1.0;
  switch (pick(rng)) {
    case 0: {  // next to x.xx5, at many magnitudes
      const double hundredths = std::floor(std::ldexp(double(rng() >> 11), -53) * std::pow(10.0, double(rng() % 17)));
      const double boundary = (hundredths + 0.5) / 100;
      double near = boundary;
      for (int steps = static_cast<int>(rng() % 7) - 3; steps != 0; steps += steps < 0 ? 1 : -1)
        near = std::nextafter(near, steps < 0 ? 0.0 : HUGE_VAL);
      return sign * near;
    }
    case 1: {  // next to a power of ten, or 1.6 times one, where the estimate changes
      const double base = std::pow(10.0, double(rng() % 300)) * (rng() % 2 ? 1.0 : 1.6);
      return sign * std::nextafter(base, rng() % 2 ? 0.0 : HUGE_VAL);
    }
    case 2:  // next to 2^120
      return sign * std::ldexp(1.0 + std::ldexp(double(static_cast<int>(rng() % 9) - 4), -52), 120);
    default:
      return RandomDouble(rng);
  }
}

TEST(X87Differential, WritingMatchesAWritingOnDecimalStrings) {
  if (!kX87LongDouble || !kExactLibraryConversions) GTEST_SKIP() << "needs an 80-bit long double and glibc";
  std::mt19937_64 rng(20240504);
  for (int i = 0; i < 40000; ++i) {
    const double value = RandomWritingCase(rng);
    ASSERT_EQ(calc::WriteTwoDecimals(value), OracleTwoDecimals(value)) << std::hexfloat << value;
  }
}

}  // namespace
