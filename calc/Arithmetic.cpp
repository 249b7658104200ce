#include "Arithmetic.h"

#include "ExtendedReal.h"
#include "FloatingPointOverflow.h"

#include <cstdint>
#include <stdexcept>

namespace calc {
namespace {

// More significant digits than this cannot change a result: every rounding boundary of a 64-bit
// significand between 2^-1141 and 2^1025 has at most 818 significant decimal digits, and outside
// that range a double is zero or overflows anyway.
constexpr std::size_t kMaxSignificantDigits = 850;
// Exponents are read up to this and saturate there; any larger power of ten gives zero or overflow.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The mantissa digits read so far: leading zeros skipped, the first kMaxSignificantDigits kept,
// the rest only counted and remembered as nonzero or not.
class Digits {
 public:
  void Add(char digit) {
    if (kept_.empty() && digit == '0') return;
    if (kept_.size() < kMaxSignificantDigits) {
      kept_ += digit;
    } else {
      ++dropped_;
      if (digit != '0') droppedNonzero_ = true;
    }
  }
  const std::string& Kept() const { return kept_; }
  std::int64_t Dropped() const { return dropped_; }
  bool DroppedNonzero() const { return droppedNonzero_; }

 private:
  std::string kept_;
  std::int64_t dropped_ = 0;
  bool droppedNonzero_ = false;
};

BigInt DigitsToBigInt(const std::string& digits) {
  BigInt value;
  std::size_t pos = 0;
  while (pos < digits.size()) {
    const std::size_t chunk = std::min<std::size_t>(19, digits.size() - pos);
    std::uint64_t part = 0;
    std::uint64_t scale = 1;
    for (std::size_t i = 0; i < chunk; ++i) {
      part = part * 10 + static_cast<std::uint64_t>(digits[pos + i] - '0');
      scale *= 10;
    }
    value = value * scale + part;
    pos += chunk;
  }
  return value;
}

// digits (no leading zero) * 10^power, a little more when moreBelow, with the given sign, rounded
// to 64 bits and then to double.
double DecimalToDouble(bool negative, std::string digits, std::int64_t power, bool moreBelow) {
  const double zero = negative ? -0.0 : 0.0;
  if (digits.empty()) return zero;
  const auto count = static_cast<std::int64_t>(digits.size());
  if (count - 1 + power >= 309) throw FloatingPointOverflow();  // at least 10^309
  if (count + power <= -330) return zero;                        // below 10^-330
  if (moreBelow) {
    // Any digit strictly between the kept ones and the next value rounds the same way.
    digits += '1';
    --power;
  }
  const BigInt mantissa = DigitsToBigInt(digits);
  if (power >= 0) return ToDouble(RoundToExtended(negative, mantissa * PowerOfTen(power), 0, false));
  const BigInt divisor = PowerOfTen(-power);
  // Enough extra bits for a quotient of at least 66 bits.
  const auto extraBits = static_cast<std::int64_t>(boost::multiprecision::msb(divisor)) -
                         static_cast<std::int64_t>(boost::multiprecision::msb(mantissa)) + 67;
  const unsigned shift = extraBits > 0 ? static_cast<unsigned>(extraBits) : 0;
  BigInt quotient;
  BigInt remainder;
  boost::multiprecision::divide_qr(BigInt(mantissa << shift), divisor, quotient, remainder);
  return ToDouble(RoundToExtended(negative, quotient, -static_cast<std::int64_t>(shift), remainder != 0));
}

}  // namespace

Operand ReadOperand(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  Digits digits;
  std::int64_t fractionDigits = 0;
  std::int64_t exponent = 0;
  bool negative = false;

  // The parse stops at the first character the number form cannot take.
  const auto parse = [&]() -> bool {
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return false;
    for (; i < n && IsDigit(text[i]); ++i) digits.Add(text[i]);
    if (i < n && text[i] == '.') {
      for (++i; i < n && IsDigit(text[i]); ++i) {
        digits.Add(text[i]);
        ++fractionDigits;
      }
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
      bool exponentNegative = false;
      ++i;
      if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
      if (i == n || !IsDigit(text[i])) return false;
      for (; i < n && IsDigit(text[i]); ++i) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
      }
      if (exponentNegative) exponent = -exponent;
    }
    return i == n;
  };

  Operand operand;
  operand.isNumber = parse();
  if (operand.isNumber) {
    const std::int64_t power = exponent - fractionDigits + digits.Dropped();
    operand.value = DecimalToDouble(negative, digits.Kept(), power, digits.DroppedNonzero());
  } else {
    // The digits before the failure, as a whole number without sign.
    operand.value = DecimalToDouble(false, digits.Kept(), digits.Dropped(), digits.DroppedNonzero());
  }
  return operand;
}

double Calculate(double left, char op, double right) {
  const Extended a = FromDouble(left);
  Extended b = FromDouble(right);
  switch (op) {
    case '*':
      return ToDouble(Multiply(a, b));
    case '+':
      return ToDouble(Add(a, b));
    case '-':
      b.negative = !b.negative;
      return ToDouble(Add(a, b));
    case '/':
      if (right == 0) throw std::invalid_argument("division by zero");
      return ToDouble(Divide(a, b));
    default:
      throw std::invalid_argument("unknown operator");
  }
}

}  // namespace calc
