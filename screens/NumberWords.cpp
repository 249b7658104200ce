#include "NumberWords.h"

#include <array>
#include <vector>

namespace numberwords {
namespace {

constexpr std::array<const char*, 20> kUnits = {
    "zero",  "um",     "dois",   "três",     "quatro",   "cinco",     "seis",      "sete",     "oito",  "nove",
    "dez",   "onze",   "doze",   "treze",    "quatorze", "quinze",    "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kTens = {"",          "",          "vinte",    "trinta",  "quarenta",
                                               "cinquenta", "sessenta",  "setenta",  "oitenta", "noventa"};
constexpr std::array<const char*, 10> kHundreds = {"",           "cento",      "duzentos",   "trezentos", "quatrocentos",
                                                   "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
// Names of the groups of three digits from the millions up (short scale, as in Brazil): one, many.
constexpr std::array<std::array<const char*, 2>, 11> kScales = {{{"milhão", "milhões"},
                                                                 {"bilhão", "bilhões"},
                                                                 {"trilhão", "trilhões"},
                                                                 {"quatrilhão", "quatrilhões"},
                                                                 {"quintilhão", "quintilhões"},
                                                                 {"sextilhão", "sextilhões"},
                                                                 {"septilhão", "septilhões"},
                                                                 {"octilhão", "octilhões"},
                                                                 {"nonilhão", "nonilhões"},
                                                                 {"decilhão", "decilhões"},
                                                                 {"undecilhão", "undecilhões"}}};

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return !text.empty();
}

// 1 to 999.
std::string Group(int n) {
  if (n == 100) return "cem";
  std::string words;
  const int hundreds = n / 100, rest = n % 100;
  if (hundreds > 0) words = kHundreds[hundreds];
  if (rest == 0) return words;
  if (!words.empty()) words += " e ";
  if (rest < 20) return words + kUnits[rest];
  words += kTens[rest / 10];
  if (rest % 10 != 0) words += std::string(" e ") + kUnits[rest % 10];
  return words;
}

// A group with its scale word: index 0 is the units, 1 the thousands, 2 the millions...
std::string ScaledGroup(int n, std::size_t index) {
  if (index == 0) return Group(n);
  if (index == 1) return n == 1 ? "mil" : Group(n) + " mil";
  return Group(n) + " " + kScales[index - 2][n == 1 ? 0 : 1];
}

}  // namespace

std::optional<std::string> WholeNumber(const std::string& digits) {
  if (!AllDigits(digits)) return std::nullopt;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return std::string("zero");
  const std::string significant = digits.substr(first);
  if (significant.size() > 3 * (kScales.size() + 2)) return std::nullopt;

  // Groups of three digits, the highest first.
  std::vector<int> groups;
  std::size_t lead = significant.size() % 3;
  if (lead == 0) lead = 3;
  for (std::size_t at = 0; at < significant.size(); at = at == 0 ? lead : at + 3)
    groups.push_back(std::stoi(significant.substr(at, at == 0 ? lead : 3)));

  // "e" goes before the last group said when it is below a hundred or a round hundred
  // ("mil e um", "mil e duzentos", "um milhão e duzentos mil"), a plain space elsewhere
  // ("mil duzentos e cinquenta").
  std::size_t last = groups.size();
  while (groups[last - 1] == 0) --last;
  std::string words;
  for (std::size_t i = 0; i < last; ++i) {
    if (groups[i] == 0) continue;
    if (!words.empty()) {
      const int n = groups[i];
      words += i + 1 == last && (n < 100 || n % 100 == 0) ? " e " : " ";
    }
    words += ScaledGroup(groups[i], groups.size() - 1 - i);
  }
  // A bare scale name takes "de" only before a noun; on its own "um milhão" is whole.
  return words;
}

namespace {

// Decimals as the digits are shown: leading zeros one by one, then the rest as a number
// ("50" -> "cinquenta", "05" -> "zero cinco").
std::optional<std::string> Decimals(const std::string& digits) {
  std::string words;
  std::size_t i = 0;
  for (; i + 1 < digits.size() && digits[i] == '0'; ++i) words += words.empty() ? "zero" : " zero";
  const auto rest = WholeNumber(digits.substr(i));
  if (!rest) return std::nullopt;
  return words.empty() ? *rest : words + " " + *rest;
}

// [sign] digits [. digits], the whole text.
std::optional<std::string> PlainNumber(std::string text) {
  std::string words;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-') words = "menos ";
    text.erase(0, 1);
  }
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const auto wholeWords = WholeNumber(whole.empty() && point != std::string::npos ? "0" : whole);
  if (!wholeWords) return std::nullopt;
  words += *wholeWords;
  if (point != std::string::npos) {
    const auto decimals = Decimals(text.substr(point + 1));
    if (!decimals) return std::nullopt;
    words += " vírgula " + *decimals;
  }
  return words;
}

}  // namespace

std::optional<std::string> NumberText(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const std::string trimmed = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
  const std::size_t e = trimmed.find_first_of("eE");
  if (e == std::string::npos) return PlainNumber(trimmed);

  const auto mantissa = PlainNumber(trimmed.substr(0, e));
  std::string exponent = trimmed.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
    if (exponent[0] == '-') sign = "menos ";
    exponent.erase(0, 1);
  }
  const auto power = WholeNumber(exponent);
  if (!mantissa || !power) return std::nullopt;
  return *mantissa + " vezes dez elevado a " + sign + *power;
}

}  // namespace numberwords
