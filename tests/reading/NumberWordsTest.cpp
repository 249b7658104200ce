// Portuguese words for the calculator's results: whole numbers, signs,
// decimals, the joining "e", the scale words and the exponent form.
#include <gtest/gtest.h>

#include "NumberWords.h"

namespace {

struct WordsCase {
  const char* text;
  const char* words;  // nullptr: not a number
};
void PrintTo(const WordsCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NumberTextTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NumberTextTest, ReadsTheResultAsItIsShown) {
  const auto words = numberwords::NumberText(GetParam().text);
  if (GetParam().words == nullptr) {
    EXPECT_FALSE(words) << *words;
  } else {
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, GetParam().words);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Results, NumberTextTest,
    ::testing::Values(
        // units, teens, tens and the "e" between tens and units
        WordsCase{"0", "zero"}, WordsCase{"7", "sete"}, WordsCase{"14", "quatorze"}, WordsCase{"19", "dezenove"},
        WordsCase{"20", "vinte"}, WordsCase{"42", "quarenta e dois"}, WordsCase{"99", "noventa e nove"},
        // "cem" alone, "cento" with more, hundreds joined by "e"
        WordsCase{"100", "cem"}, WordsCase{"101", "cento e um"}, WordsCase{"110", "cento e dez"},
        WordsCase{"200", "duzentos"}, WordsCase{"555", "quinhentos e cinquenta e cinco"},
        // "mil" without "um"; "e" only before a last group below a hundred or a round hundred
        WordsCase{"1000", "mil"}, WordsCase{"1001", "mil e um"}, WordsCase{"1100", "mil e cem"},
        WordsCase{"1101", "mil cento e um"}, WordsCase{"1250", "mil duzentos e cinquenta"},
        WordsCase{"2000", "dois mil"}, WordsCase{"21000", "vinte e um mil"},
        WordsCase{"100000", "cem mil"}, WordsCase{"999999", "novecentos e noventa e nove mil novecentos e noventa e nove"},
        // millions: one and many, and the "e" rule across groups
        WordsCase{"1000000", "um milhão"}, WordsCase{"2000000", "dois milhões"},
        WordsCase{"1000001", "um milhão e um"}, WordsCase{"1001000", "um milhão e mil"},
        WordsCase{"1200000", "um milhão e duzentos mil"},
        WordsCase{"1234567", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        WordsCase{"3000000000", "três bilhões"}, WordsCase{"1000000000000", "um trilhão"},
        // the calculator's decimals, signs and spaces
        WordsCase{"42.5", "quarenta e dois vírgula cinco"}, WordsCase{"2.50", "dois vírgula cinquenta"},
        WordsCase{"2.05", "dois vírgula zero cinco"}, WordsCase{"0.00", "zero vírgula zero zero"},
        WordsCase{"-3", "menos três"}, WordsCase{"-0", "menos zero"}, WordsCase{"-0.25", "menos zero vírgula vinte e cinco"},
        WordsCase{" 42 ", "quarenta e dois"},
        // the exponent form of very large results
        WordsCase{" 1.0E+0040", "um vírgula zero vezes dez elevado a quarenta"},
        WordsCase{"-2.5E+0100", "menos dois vírgula cinco vezes dez elevado a cem"},
        WordsCase{"1.0E-0005", "um vírgula zero vezes dez elevado a menos cinco"},
        // what is not a number is read as text by the screen
        WordsCase{"", nullptr}, WordsCase{"   ", nullptr}, WordsCase{"Divis\xE3o por Zero", nullptr},
        WordsCase{"4a2", nullptr}, WordsCase{"1.2.3", nullptr}, WordsCase{"--1", nullptr}, WordsCase{"1E", nullptr}));

TEST(WholeNumberTest, ReachesTheUndecilhoesAndRefusesLonger) {
  EXPECT_EQ(numberwords::WholeNumber("1" + std::string(36, '0')), "um undecilhão");
  EXPECT_EQ(numberwords::WholeNumber("0001"), "um");
  // 2^120, just below the smallest result in exponent form, is read whole.
  EXPECT_TRUE(numberwords::WholeNumber("1329227995784915872903807060280344576")
                  ->starts_with("um undecilhão trezentos e vinte e nove decilhões duzentos e vinte e sete nonilhões"));
  EXPECT_FALSE(numberwords::WholeNumber("1" + std::string(39, '0')));
  EXPECT_FALSE(numberwords::WholeNumber("12x"));
}

}  // namespace
