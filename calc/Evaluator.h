#pragma once
// Evaluates one operation on two numbers typed as text ("7*6") into its result text: a number
// with two decimals (shortened when they are zero) or an error text. No state, no user interface.
// All texts are Windows-1252 bytes.
#include "FloatingPointOverflow.h"

#include <string>

inline constexpr char kUnknownOperationText[] = "Opera\xE7\xE3o Desconhecida";
inline constexpr char kInvalidCharactersText[] = "Caracteres Inv\xE1lidos";
inline constexpr char kDivisionByZeroText[] = "Divis\xE3o por Zero";

// The first of '*', '+', '-', '/' (in that order) found anywhere in text, or '\0' when none is.
char ChooseOperator(const std::string& text);

// Splits text at the first op and evaluates; op must be one of the four and occur in text (else
// the result is kUnknownOperationText). Throws FloatingPointOverflow when an operand or the result
// is beyond the double range.
std::string EvaluateExpression(const std::string& text, char op);

// ChooseOperator then EvaluateExpression; kUnknownOperationText when there is no operator.
std::string Evaluate(const std::string& text);
