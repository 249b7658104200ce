#include "Evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kOverflow = "Floating point overflow";

struct Case {
  std::string input;
  std::string expected;  // a result text, or kOverflow for the overflow failure
};

// Result text, or the overflow failure's message.
std::string Outcome(const std::string& input) {
  try {
    return Evaluate(input);
  } catch (const FloatingPointOverflow& overflow) {
    return overflow.what();
  }
}

std::vector<Case> Cases() {
  const std::string invalid = kInvalidCharactersText;
  const std::string unknown = kUnknownOperationText;
  const std::string byZero = kDivisionByZeroText;
  return {
      // Whole results.
      {"7*6", "42"},
      {"10/4", "2.50"},
      {"1/3", "0.33"},
      {"0.03/2", "0.02"},
      {"2.5+2.5", "5"},
      {"10-20", "-10"},
      {"-5+3", "-2"},
      {"5*-3", "-15"},
      {"0*-5", "-0"},
      {"100/1", "100"},
      {"-1/3", invalid},  // "-" is chosen before "/"
      {"2/3", "0.67"},

      // The operator: first "*", else "+", else "-", else "/"; the first occurrence splits.
      {"-5-3", invalid},
      {"-6/3", invalid},
      {"2-1e+5", invalid},
      {"2*3*4", invalid},
      {"6/2-1", invalid},
      {"1/2*4", invalid},
      {"1e+5*1", "100000"},
      {"abc", unknown},
      {"", unknown},
      {"42", unknown},
      {"+", invalid},
      {"/", invalid},
      {"8/0", byZero},
      {"8/", invalid},  // both operands are read before the divisor is tested for zero
      {"8/x", invalid},
      {"8/-0", invalid},
      {"8/0e5", byZero},
      {"0/0", byZero},
      {"0/5", "0"},
      {"0/-5", invalid},

      // The number reader.
      {"5*1", "5"},
      {" 5*1", "5"},
      {"   -2.5*1", "-2.50"},
      {"+5*1", "5"},
      {"5.*1", "5"},
      {".5*1", "0.50"},
      {"1e3*1", "1000"},
      {"2E-2*1", "0.02"},
      {"1E+2*1", "100"},
      {"00012*1", "12"},
      {"1.5e1*1", "15"},
      {".*1", "0"},
      {"e5*1", "0"},
      {"-.*1", "-0"},
      {"-e5*1", "-0"},
      {"*1", invalid},
      {" *1", invalid},
      {"-*1", invalid},
      {"+*1", invalid},
      {"5 *1", invalid},
      {"4 + 4", invalid},
      {" 4+4", "8"},
      {"\t5*1", invalid},
      {"2,5*2", invalid},
      {"1,5*1", invalid},
      {"e*1", invalid},
      {"1e*1", invalid},
      {"1e+*1", invalid},
      {"x*1", invalid},
      {"1.2.3*1", invalid},
      {"5*+-3", invalid},
      {"5*--3", invalid},
      {"1e5e5*1", invalid},
      {"7\xE7*6", invalid},
      {std::string("7\0*6", 4), invalid},

      // Two-step rounding: to 17 decimals (ties to even), then half up at the second.
      {"0.125*1", "0.13"},
      {"-0.125*1", "-0.13"},
      {"0.015*1", "0.02"},
      {"2.675*1", "2.67"},
      {"1.005*1", "1"},
      {"0.995*1", "1"},
      {"99.995*1", "100"},
      {"0.004*1", "0"},
      {"0.005*1", "0.01"},
      {"-0.001*1", "-0"},
      {"-0.005*1", "-0.01"},
      {"999999999999999.995*1", "1000000000000000"},
      // 18 significant digits, or 19 when the exponent estimate comes out one less.
      {"12345678901234567890*1", "12345678901234567170"},
      {"123456789012345678901*1", "123456789012345684000"},
      {"1e18*1e18", "1000000000000000042000000000000000000"},
      {"1329227995784915725330756749007470592*1", "1329227995784915725000000000000000000"},

      // The exponent form, at and above 2^120.
      {"1329227995784915872903807060280344576*1", " 1.3E+0036"},
      {"1e20*1e20", " 1.0E+0040"},
      {"9.96e40*1", " 1.0E+0041"},
      {"1.75e200*1", " 1.8E+0200"},
      {"-1.75e200*1", "-1.8E+0200"},
      {"-1e300*1", "-1.0E+0300"},
      {"1.7976931348623157e308*1", " 1.8E+0308"},
      {"1.7976931348623158e308*1", " 1.8E+0308"},

      // Overflow: at the reading of either operand (before any validity test) or of the result.
      {"1e400*abc", kOverflow},
      {"abc*1e400", kOverflow},
      {"1e300*1e300", kOverflow},
      {"1e308*10", kOverflow},
      {"1.7976931348623157e308+1e292", kOverflow},
      {"1.797693134862315808e308*1", kOverflow},
      {"1e309/1", kOverflow},
      {"-1e400*1", kOverflow},
      {"1e300/0.0000000001", kOverflow},
      // A text that is not a number is checked with its digits before the failure, as a whole number.
      {std::string(400, '9') + "x*1", kOverflow},
      {"1e400x*1", invalid},
      {"1.5e400 *1", invalid},

      // Too small for a double: a tiny number or zero, no failure.
      {"1e-400*1", "0"},
      {"-1e-400*1", "-0"},
      {"1e-320*1e-10", "0"},
      {"4.9e-324*1", "0"},

      // Powers of ten of 5120 or more, or -5120 or less: the value the digits and exponent say.
      {"1e5120*0", kOverflow},
      {"0e99999*1", "0"},
      {"1e-5120*1", "0"},
      {"1e99999999999999999999*1", kOverflow},
      {"1e-99999999999999999999*1", "0"},
      {"1" + std::string(6000, '0') + "e-6000*1", "1"},
      {"0." + std::string(6000, '0') + "25e6001*1", "2.50"},
      {std::string(6000, '0') + "3*1", "3"},
  };
}

TEST(Evaluator, GivesTheResultTextOfEachCase) {
  for (const Case& c : Cases()) EXPECT_EQ(Outcome(c.input), c.expected) << "input: \"" << c.input << "\"";
}

TEST(Evaluator, ErrorTextsAreWindows1252) {
  EXPECT_EQ(std::string(kUnknownOperationText), "Opera\xE7\xE3o Desconhecida");
  EXPECT_EQ(std::string(kInvalidCharactersText), "Caracteres Inv\xE1lidos");
  EXPECT_EQ(std::string(kDivisionByZeroText), "Divis\xE3o por Zero");
}

TEST(Evaluator, OverflowIsARuntimeErrorWithItsMessage) {
  try {
    Evaluate("1e300*1e300");
    FAIL() << "no failure";
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(dynamic_cast<const FloatingPointOverflow*>(&failure), nullptr);
    EXPECT_STREQ(failure.what(), "Floating point overflow");
  }
}

TEST(Evaluator, EvaluateExpressionSplitsAtTheFirstOfTheGivenOperator) {
  EXPECT_EQ(EvaluateExpression("-6/3", '/'), "-2");
  EXPECT_EQ(EvaluateExpression("0/-5", '/'), "-0");
  EXPECT_EQ(EvaluateExpression("8/-0", '/'), kDivisionByZeroText);
  EXPECT_EQ(EvaluateExpression("6-2*2", '-'), kInvalidCharactersText);
  EXPECT_EQ(EvaluateExpression("3*4-1", '-'), kInvalidCharactersText);
}

TEST(Evaluator, ChoosesTheOperatorByTheOrderOfTheTestNotOfTheText) {
  const std::vector<std::pair<std::string, char>> cases = {
      {"1/2-3+4*5", '*'}, {"1/2-3+4", '+'}, {"1/2-3", '-'}, {"1/2", '/'}, {"12", '\0'}, {"", '\0'}};
  for (const auto& [text, op] : cases) EXPECT_EQ(ChooseOperator(text), op) << text;
}

}  // namespace
