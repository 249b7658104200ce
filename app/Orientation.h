#pragma once
// What the orientation keys say, as texts for the speech engine: the time and
// the date in Brazilian Portuguese, where the user is, and whether a key was
// pressed a second time at once (F12 twice gives the date). Texts are UTF-8.
// It speaks nothing and reads no clock of its own. No Qt.
#include <cstdint>
#include <optional>
#include <string>

namespace orientation {

// A moment of the local calendar. weekday: 0 Sunday to 6 Saturday; month 1 to 12.
struct LocalTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int weekday = 6;
  int hour = 0;
  int minute = 0;
};

// "São 14 horas e 5 minutos", "É 1 hora", "É meia-noite e 10 minutos", "É meio-dia".
std::string TimeText(int hour, int minute);
// "Segunda-feira, 21 de dezembro de 2026"; the first of a month is "1º".
std::string DateText(const LocalTime& when);

// Where the caret stands in the editor's text: line N of M, column C, and its
// words; the document's name and whether it has changes not saved, when it has one.
struct EditorPlace {
  std::size_t line = 1;
  std::size_t lines = 1;
  std::size_t column = 1;
  std::size_t words = 0;
  std::string document;  // empty: the text is no document
  bool modified = false;
};

// The calculator's two fields as they stand.
struct CalculatorPlace {
  std::string expression;
  std::string result;
};

struct Place {
  std::string screen;  // the screen's spoken name
  std::string field;   // the focused field's name, or empty
  std::optional<EditorPlace> editor;
  std::optional<CalculatorPlace> calculator;
};

// "Editor de texto. Campo Texto. Linha 2 de 5, coluna 7. 12 palavras. Documento carta.txt, com alterações não salvas."
std::string WhereText(const Place& place);

// Counts the words of a Windows-1252 text: runs of letters (accented ones too) and digits.
std::size_t CountWords(const std::string& windowsText);
// Line and column (from 1) of a byte offset in a Windows-1252 text with CR LF
// breaks, and the number of its lines.
EditorPlace PlaceInText(const std::string& windowsText, std::size_t offset);

// Tells a second press of the same key within a second from a first one. Each
// second press ends the pair: a third is a first again.
class SecondPress {
 public:
  static constexpr std::uint32_t kWithinMs = 1000;
  // key: any number naming the key; nowMs: a millisecond tick counter (wrapping).
  bool Press(int key, std::uint32_t nowMs);

 private:
  std::optional<int> lastKey_;
  std::uint32_t lastMs_ = 0;
};

}  // namespace orientation
