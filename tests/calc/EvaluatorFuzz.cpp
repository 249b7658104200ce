// libFuzzer target: any input text gives a number text, an error text or the overflow failure,
// and nothing else (no other exception, crash or hang).
#include "Evaluator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-"?, whole digits without leading zeros, then nothing or "." and two digits other than "00".
bool IsFixedForm(const std::string& text) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const std::size_t wholeStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t wholeDigits = i - wholeStart;
  if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeStart] == '0') || wholeDigits > 37) return false;
  if (i == text.size()) return true;
  return text.size() == i + 3 && text[i] == '.' && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
         !(text[i + 1] == '0' && text[i + 2] == '0');
}

// " 1.3E+0036": sign or space, a digit from 1, ".", a digit, "E+", four digits from 0036 to 0308.
bool IsExponentForm(const std::string& text) {
  if (text.size() != 10 || (text[0] != ' ' && text[0] != '-')) return false;
  if (text[1] < '1' || text[1] > '9' || text[2] != '.' || !IsDigit(text[3]) || text.compare(4, 2, "E+") != 0) return false;
  for (std::size_t i = 6; i < 10; ++i)
    if (!IsDigit(text[i])) return false;
  const int exponent = std::stoi(text.substr(6));
  return exponent >= 36 && exponent <= 308;
}

[[noreturn]] void Fail(const std::string& input, const std::string& result) {
  std::fprintf(stderr, "input \"%s\" gave \"%s\"\n", input.c_str(), result.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string result;
  try {
    result = Evaluate(input);
  } catch (const FloatingPointOverflow& overflow) {
    if (std::string(overflow.what()) != "Floating point overflow") Fail(input, overflow.what());
    return 0;
  }
  const char op = ChooseOperator(input);
  if (op == '\0') {
    if (result != kUnknownOperationText) Fail(input, result);
  } else if (result == kDivisionByZeroText) {
    if (op != '/') Fail(input, result);
  } else if (result != kInvalidCharactersText && !IsFixedForm(result) && !IsExponentForm(result)) {
    Fail(input, result);
  }
  return 0;
}
