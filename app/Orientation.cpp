#include "Orientation.h"

#include <array>

namespace orientation {

namespace {
const std::array<const char*, 7> kWeekdays{"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                           "Quinta-feira", "Sexta-feira",   "Sábado"};
const std::array<const char*, 12> kMonths{"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                          "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

bool IsWordByte(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // Windows-1252 letters: Š Œ Ž š œ ž Ÿ ª µ º and À to ÿ except × and ÷.
  if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F) return true;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

// Hours are feminine: the speech engine reads a digit in the masculine ("dois horas"),
// so the hours whose words change are written out; the others read the same either way.
std::string HourCount(int hour) {
  switch (hour) {
    case 2: return "duas";
    case 21: return "vinte e uma";
    case 22: return "vinte e duas";
    default: return std::to_string(hour);
  }
}

}  // namespace

std::string TimeText(int hour, int minute) {
  std::string text;
  if (hour == 0)
    text = "É meia-noite";
  else if (hour == 12)
    text = "É meio-dia";
  else if (hour == 1)
    text = "É uma hora";
  else
    text = "São " + HourCount(hour) + " horas";
  if (minute > 0) text += " e " + Count(static_cast<std::size_t>(minute), "minuto", "minutos");
  return text;
}

std::string DateText(const LocalTime& when) {
  // Brings any number into 0 to 6, negative ones too: 7 gives Sunday and -1 gives Saturday. A
  // month out of range leaves its name empty instead.
  const std::string weekday = kWeekdays[static_cast<std::size_t>(((when.weekday % 7) + 7) % 7)];
  const std::string month = when.month >= 1 && when.month <= 12 ? kMonths[static_cast<std::size_t>(when.month - 1)] : "";
  const std::string day = when.day == 1 ? "1º" : std::to_string(when.day);
  return weekday + ", " + day + " de " + month + " de " + std::to_string(when.year);
}

std::string WhereText(const Place& place) {
  std::string text = place.screen + '.';
  if (!place.field.empty()) text += " Campo " + place.field + '.';
  if (place.editor) {
    const EditorPlace& e = *place.editor;
    // The count as a value: the speech engine reads a digit in the masculine, "dois palavras".
    text += " Linha " + std::to_string(e.line) + " de " + std::to_string(e.lines) + ", coluna " +
            std::to_string(e.column) + ". Palavras: " + std::to_string(e.words) + '.';
    if (!e.document.empty())
      text += " Documento " + e.document + (e.modified ? ", com alterações não salvas." : ", salvo.");
  }
  if (place.calculator) {
    const CalculatorPlace& c = *place.calculator;
    text += " Expressão: " + (c.expression.empty() ? std::string("em branco") : c.expression) + ". Resultado: " +
            (c.result.empty() ? std::string("em branco") : c.result) + '.';
  }
  return text;
}

std::size_t CountWords(const std::string& windowsText) {
  std::size_t words = 0;
  bool inWord = false;
  for (char c : windowsText) {
    // The cast matters where char is signed: accented letters would otherwise be negative and fail
    // the range tests. A hyphen ends a word, so "guarda-chuva" counts as two.
    const bool word = IsWordByte(static_cast<unsigned char>(c));
    if (word && !inWord) ++words;
    inWord = word;
  }
  return words;
}

EditorPlace PlaceInText(const std::string& windowsText, std::size_t offset) {
  EditorPlace place;
  if (offset > windowsText.size()) offset = windowsText.size();
  // Between the CR and the LF of a break is the end of the line the break ends.
  if (offset > 0 && offset < windowsText.size() && windowsText[offset - 1] == '\r' && windowsText[offset] == '\n')
    --offset;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < windowsText.size(); ++i) {
    if (windowsText[i] != '\n') continue;
    ++place.lines;
    // Breaks after the caret still add to the total but no longer move its line.
    if (i < offset) {
      ++place.line;
      lineStart = i + 1;
    }
  }
  place.column = offset - lineStart + 1;
  place.words = CountWords(windowsText);
  return place;
}

bool SecondPress::Press(int key, std::uint32_t nowMs) {
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x100 is 512 ms,
  // still within the limit.
  const bool second = lastKey_ == key && static_cast<std::uint32_t>(nowMs - lastMs_) < kWithinMs;
  if (second) {
    lastKey_.reset();
  } else {
    lastKey_ = key;
    lastMs_ = nowMs;
  }
  return second;
}

}  // namespace orientation
