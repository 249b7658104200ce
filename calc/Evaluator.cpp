/*
 * Turns a typed operation into result text: choose the operator, split there, read both sides,
 * compute and format. Errors in the input come back as fixed texts, while overflow passes through
 * as an exception. The search order matters: -5+3 splits at '+', leaving the minus to the left
 * operand.
 */
#include "Evaluator.h"

#include "Arithmetic.h"
#include "TwoDecimals.h"

char ChooseOperator(const std::string& text) {
  for (const char op : {'*', '+', '-', '/'}) {
    if (text.find(op) != std::string::npos) return op;
  }
  return '\0';
}

std::string EvaluateExpression(const std::string& text, char op) {
  const std::size_t split = op == '\0' ? std::string::npos : text.find(op);
  if (split == std::string::npos || std::string("*+-/").find(op) == std::string::npos) {
    return kUnknownOperationText;
  }
  // Both operands are read, and checked for overflow, before either is tested for validity.
  const calc::Operand left = calc::ReadOperand(text.substr(0, split));
  const calc::Operand right = calc::ReadOperand(text.substr(split + 1));
  if (!left.isNumber || !right.isNumber) return kInvalidCharactersText;
  if (op == '/' && right.value == 0) return kDivisionByZeroText;
  std::string result = calc::WriteTwoDecimals(calc::Calculate(left.value, op, right.value));
  // Fixed form ends in two decimals, so a match is its last three characters: 42.00 becomes 42.
  // Exponent form has one decimal and never matches.
  if (result.find(".00") != std::string::npos) result.erase(result.size() - 3);
  return result;
}

std::string Evaluate(const std::string& text) {
  const char op = ChooseOperator(text);
  if (op == '\0') return kUnknownOperationText;
  return EvaluateExpression(text, op);
}
