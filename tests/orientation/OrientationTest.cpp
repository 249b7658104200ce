// The texts of the orientation keys: the time and the date in Brazilian
// Portuguese, where the user is, the caret's place in a text, and the second
// press of a key within a second.
#include <gtest/gtest.h>

#include "Orientation.h"

namespace {

using namespace orientation;

// One row of the table for TimeText. The whole sentence is compared, so accents, capitals and the
// singular or plural ending all count.
struct TimeCase {
  int hour, minute;
  const char* said;
};

// The fixture holds no state; its name ties the TEST_P body to the rows, and the body runs once
// for each row that INSTANTIATE_TEST_SUITE_P hands it.
class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextTest, SaysHoursAndMinutesAsSpoken) {
  EXPECT_EQ(TimeText(GetParam().hour, GetParam().minute), GetParam().said);
}

// Midnight and noon are named, without "horas". They and one o'clock take "É", the other hours
// "São". Zero minutes drop the second half of the sentence, and one minute is singular. Hours
// ending in a feminine one or two (1, 2, 21, 22) are spelled out, while 13, 14 and 23 stay digits;
// minutes stay digits even at 1 and 2, because "minuto" is masculine.
INSTANTIATE_TEST_SUITE_P(Clock, TimeTextTest,
                         ::testing::Values(TimeCase{14, 5, "São 14 horas e 5 minutos"},
                                           TimeCase{14, 0, "São 14 horas"},
                                           TimeCase{9, 1, "São 9 horas e 1 minuto"},
                                           // hours in the feminine, which a digit would not give
                                           TimeCase{1, 30, "É uma hora e 30 minutos"},
                                           TimeCase{2, 1, "São duas horas e 1 minuto"},
                                           TimeCase{21, 0, "São vinte e uma horas"},
                                           TimeCase{22, 2, "São vinte e duas horas e 2 minutos"},
                                           TimeCase{0, 0, "É meia-noite"},
                                           TimeCase{0, 15, "É meia-noite e 15 minutos"},
                                           TimeCase{12, 0, "É meio-dia"},
                                           TimeCase{12, 59, "É meio-dia e 59 minutos"},
                                           TimeCase{13, 0, "São 13 horas"},
                                           TimeCase{23, 59, "São 23 horas e 59 minutos"}));

struct DateCase {
  // The rows fill it in the order year, month, day, weekday, hour, minute. The weekday counts from
  // 0 for Sunday, so 1 gives "Segunda-feira" and 6 "Sábado".
  LocalTime when;
  const char* said;
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, SaysWeekdayDayMonthAndYear) { EXPECT_EQ(DateText(GetParam().when), GetParam().said); }

// Only the first of the month is an ordinal, "1º"; days 3, 8, 13 and 21 are plain numbers. The
// hour and minute leave no trace in the text, as the 14:05 row shows.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateTextTest,
    ::testing::Values(DateCase{{2026, 12, 21, 1, 14, 5}, "Segunda-feira, 21 de dezembro de 2026"},
                      DateCase{{2027, 1, 1, 5, 0, 0}, "Sexta-feira, 1º de janeiro de 2027"},
                      DateCase{{2026, 3, 8, 0, 0, 0}, "Domingo, 8 de março de 2026"},
                      DateCase{{2026, 6, 13, 6, 0, 0}, "Sábado, 13 de junho de 2026"},
                      DateCase{{2026, 2, 3, 2, 0, 0}, "Terça-feira, 3 de fevereiro de 2026"}));

struct WhereCase {
  const char* name;
  Place place;
  const char* said;
};

// GoogleTest finds this overload through the namespace of WhereCase, so it must stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const WhereCase& c, std::ostream* out) { *out << c.name; }

class WhereTextTest : public ::testing::TestWithParam<WhereCase> {};

TEST_P(WhereTextTest, NamesTheScreenTheFieldAndWhatStandsThere) { EXPECT_EQ(WhereText(GetParam().place), GetParam().said); }

// A Place lists screen, field, editor part and calculator part; whatever is left empty adds no
// sentence. EditorPlace lists line, lines, column, words, document name and whether it has
// changes. An empty document name drops the "Documento" sentence, but an empty expression or
// result is still said, as "em branco".
INSTANTIATE_TEST_SUITE_P(
    Screens, WhereTextTest,
    ::testing::Values(
        WhereCase{"menu", {"Menu principal", "", {}, {}}, "Menu principal."},
        WhereCase{"field", {"Endereço de e-mail", "Destinatário", {}, {}}, "Endereço de e-mail. Campo Destinatário."},
        WhereCase{"editor",
                  {"Editor de texto", "Texto", EditorPlace{2, 5, 7, 12, "", false}, {}},
                  "Editor de texto. Campo Texto. Linha 2 de 5, coluna 7. Palavras: 12."},
        // The count as a value: a digit before "palavras" is read in the masculine ("dois palavras").
        WhereCase{"two words",
                  {"Editor de texto", "Texto", EditorPlace{1, 1, 1, 2, "", false}, {}},
                  "Editor de texto. Campo Texto. Linha 1 de 1, coluna 1. Palavras: 2."},
        WhereCase{"one word",
                  {"Editor de texto", "Texto", EditorPlace{1, 1, 1, 1, "", false}, {}},
                  "Editor de texto. Campo Texto. Linha 1 de 1, coluna 1. Palavras: 1."},
        WhereCase{"changed document",
                  {"Editor de texto", "Texto", EditorPlace{1, 1, 1, 0, "carta.txt", true}, {}},
                  "Editor de texto. Campo Texto. Linha 1 de 1, coluna 1. Palavras: 0. Documento carta.txt, com "
                  "alterações não salvas."},
        WhereCase{"saved document",
                  {"Editor de texto", "Texto", EditorPlace{3, 3, 1, 4, "lista", false}, {}},
                  "Editor de texto. Campo Texto. Linha 3 de 3, coluna 1. Palavras: 4. Documento lista, salvo."},
        WhereCase{"calculator",
                  {"Calculadora", "Expressão", {}, CalculatorPlace{"7*6", "42"}},
                  "Calculadora. Campo Expressão. Expressão: 7*6. Resultado: 42."},
        WhereCase{"empty calculator",
                  {"Calculadora", "Resultado", {}, CalculatorPlace{"", ""}},
                  "Calculadora. Campo Resultado. Expressão: em branco. Resultado: em branco."}));

struct PlaceCase {
  const char* text;
  // Counted from 0 in the text, while line and column count from 1: offset 3 in "abc" is column 4.
  std::size_t offset;
  std::size_t line, lines, column;
};

class PlaceInTextTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceInTextTest, CountsLinesByTheirBreaksAndColumnsFromTheLinesStart) {
  const PlaceCase& c = GetParam();
  const EditorPlace place = PlaceInText(c.text, c.offset);
  // EXPECT rather than ASSERT, so a failing row reports all three numbers and not just the first
  // wrong one.
  EXPECT_EQ(place.line, c.line);
  EXPECT_EQ(place.lines, c.lines);
  EXPECT_EQ(place.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PlaceInTextTest,
                         ::testing::Values(PlaceCase{"", 0, 1, 1, 1},
                                           PlaceCase{"abc", 3, 1, 1, 4},
                                           PlaceCase{"abc\r\ndef", 5, 2, 2, 1},
                                           PlaceCase{"abc\r\ndef", 4, 1, 2, 4},    // between CR and LF: the end of line 1
                                           PlaceCase{"abc\r\ndef", 7, 2, 2, 3},
                                           PlaceCase{"a\r\n\r\n", 5, 3, 3, 1},     // the empty last line
                                           PlaceCase{"abc", 99, 1, 1, 4}));        // past the end: the end

struct WordsCase {
  const char* text;
  std::size_t words;
};

class CountWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CountWordsTest, CountsRunsOfLettersAndDigits) { EXPECT_EQ(CountWords(GetParam().text), GetParam().words); }

// The texts are single bytes in Windows-1252. There "×" (D7) lies among the accented letters, so a
// plain range check from C0 up would count three words in that row instead of two. A hyphen parts
// words too.
INSTANTIATE_TEST_SUITE_P(Texts, CountWordsTest,
                         ::testing::Values(WordsCase{"", 0}, WordsCase{"   ", 0}, WordsCase{"casa", 1},
                                           WordsCase{"Bom dia, mundo!", 3}, WordsCase{"a\r\nb", 2},
                                           WordsCase{"S\xE3o Jo\xE3o", 2},  // "São João": accented letters are letters
                                           WordsCase{"7 \xD7 6", 2},        // "×" parts words
                                           WordsCase{"e-mail", 2}, WordsCase{"2026", 1}));

// The presses share one object, so each result depends on the calls before it; the second argument
// is the time in milliseconds.
TEST(SecondPressTest, OnlyTheSameKeyWithinASecondIsASecondPress) {
  SecondPress press;
  EXPECT_FALSE(press.Press(1, 5000));
  // 999 ms after the first press, the longest gap that still counts.
  EXPECT_TRUE(press.Press(1, 5999));
  // Only 101 ms after the last press, yet refused, because the finished pair is forgotten.
  EXPECT_FALSE(press.Press(1, 6100));  // a third press begins a new pair
  // Exactly 1000 ms after 6100: the limit itself is already too late.
  EXPECT_FALSE(press.Press(1, 7100));  // a whole second later
  EXPECT_FALSE(press.Press(2, 7200));  // another key
  // Key 1 was pressed 200 ms earlier, at 7100, but key 2 has taken its place as the remembered
  // key.
  EXPECT_FALSE(press.Press(1, 7300));  // the key before it no longer counts
  EXPECT_TRUE(press.Press(1, 7400));
}

TEST(SecondPressTest, TheTickCounterWrappingIsNoLongWait) {
  SecondPress press;
  EXPECT_FALSE(press.Press(1, 0xFFFFFF00u));
  // In unsigned 32-bit arithmetic 0x00000100 - 0xFFFFFF00 is 0x200, or 512 ms, well within the
  // second. Taking the difference in a wider or signed type would give a huge negative number
  // instead.
  EXPECT_TRUE(press.Press(1, 0x00000100u));
}

}  // namespace
