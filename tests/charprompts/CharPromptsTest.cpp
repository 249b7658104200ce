// The names of the character recordings and the upper-casing that the editor
// and the reading aloud apply before them.
#include <gtest/gtest.h>

#include "CharPrompts.h"

// Two table-driven suites check a character's code on its way to a recording name: the first runs
// each code through CharPromptName both directly and after UpperCaseChar, the second checks
// UpperCaseChar alone. A row holds the input and its expected results, and its label is printed
// when a check fails.
struct CharCase {
  const char* what;
  std::uint8_t code;
  const char* editorEcho;      // upper-cased first
  const char* calculatorEcho;  // as typed
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CharCase; without it a failure would dump the struct's raw bytes.
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.what; }

class CharPromptTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharPromptTest, NamesTheRecordingByTheCodeInDecimal) {
  const CharCase& c = GetParam();
  // For "b", 98 is raised to 66 first, giving 66.mp3; the direct call below keeps 98.mp3.
  EXPECT_EQ(CharPromptName(UpperCaseChar(c.code)), c.editorEcho) << c.what;
  EXPECT_EQ(CharPromptName(c.code), c.calculatorEcho) << c.what;
}

// Codes of one, two and three digits show that the number is not zero-padded.
INSTANTIATE_TEST_SUITE_P(
    Codes, CharPromptTest,
    ::testing::Values(CharCase{"b", 98, "66.mp3", "98.mp3"}, CharCase{"A", 65, "65.mp3", "65.mp3"},
                      CharCase{"7", 55, "55.mp3", "55.mp3"}, CharCase{"space", 32, "32.mp3", "32.mp3"},
                      CharCase{"full stop", 46, "46.mp3", "46.mp3"}, CharCase{"x", 120, "88.mp3", "120.mp3"},
                      CharCase{"e acute", 233, "233.mp3", "233.mp3"}, CharCase{"Enter", 13, "13.mp3", "13.mp3"},
                      CharCase{"Backspace", 8, "8.mp3", "8.mp3"}, CharCase{"NUL", 0, "0.mp3", "0.mp3"},
                      CharCase{"y diaeresis, last code", 255, "255.mp3", "255.mp3"},
                      CharCase{"three digits", 123, "123.mp3", "123.mp3"}));

struct UpperCase {
  const char* what;
  std::uint8_t code;
  std::uint8_t upper;
};
void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.what; }

class UpperCaseTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCaseTest, RaisesOnlyTheAsciiLetters) {
  EXPECT_EQ(UpperCaseChar(GetParam().code), GetParam().upper) << GetParam().what;
}

// The codes 96, 123, 64 and 91 lie just outside a-z and A-Z, so an off-by-one range fails here. In
// Windows-1252, 233 has a capital at 201, so casing beyond ASCII fails too.
INSTANTIATE_TEST_SUITE_P(
    Codes, UpperCaseTest,
    ::testing::Values(UpperCase{"a", 'a', 'A'}, UpperCase{"z", 'z', 'Z'}, UpperCase{"A stays", 'A', 'A'},
                      UpperCase{"grave accent before a", '`', '`'}, UpperCase{"brace after z", '{', '{'},
                      UpperCase{"@ before A", '@', '@'}, UpperCase{"[ after Z", '[', '['},
                      UpperCase{"e acute stays", 233, 233}, UpperCase{"c cedilla stays", 231, 231},
                      UpperCase{"s caron stays", 0x9A, 0x9A}, UpperCase{"y diaeresis stays", 255, 255},
                      UpperCase{"Ctrl+A stays", 1, 1}, UpperCase{"CR stays", 13, 13}, UpperCase{"NUL stays", 0, 0}));
