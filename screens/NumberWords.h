#pragma once
// Portuguese words for the calculator's result texts ("42" -> "quarenta e dois",
// "-2.50" -> "menos dois vírgula cinquenta", " 1.0E+0040" -> "um vírgula zero vezes
// dez elevado a quarenta"). Texts only: it computes nothing. No Qt.
#include <cstdint>
#include <optional>
#include <string>

namespace numberwords {

// The words of a whole number (UTF-8), up to the undecilhões (10^36 to 10^39 - 1),
// given as its decimal digits ("1000" -> "mil"). Leading zeros are ignored;
// nothing when the text is empty, holds anything but digits, or is too long.
std::optional<std::string> WholeNumber(const std::string& digits);

// The words of a number as the calculator writes it: an optional sign, digits,
// an optional "." with decimals, an optional exponent ("E+0040"), leading and
// trailing spaces allowed. Nothing when the text is not such a number.
std::optional<std::string> NumberText(const std::string& text);

}  // namespace numberwords
