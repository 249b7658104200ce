// The editor's text in Windows form, positions mapped both ways, and the scan
// for the last word.
#include <gtest/gtest.h>

#include "MemoText.h"

using namespace memotext;

// The field is UTF-16, as the editor holds it; the expected form is raw Windows-1252 bytes, so "€"
// is the single byte 80.
struct WindowsCase {
  const char* what;
  std::u16string field;
  std::string windows;
};
void PrintTo(const WindowsCase& c, std::ostream* os) { *os << c.what; }

class ToWindowsTest : public ::testing::TestWithParam<WindowsCase> {};

TEST_P(ToWindowsTest, GivesWindows1252WithCrLfBreaks) {
  EXPECT_EQ(ToWindows(GetParam().field), GetParam().windows) << GetParam().what;
}

// Each of the three kinds of break becomes CR LF. A surrogate pair gives one "?", not two, and so
// does a lone surrogate, without swallowing the "z" after it. U+0081 has no character in
// Windows-1252, yet its byte is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToWindowsTest,
    ::testing::Values(WindowsCase{"empty", u"", ""}, WindowsCase{"plain", u"abc", "abc"},
                      WindowsCase{"line feed", u"a\nb", "a\r\nb"},
                      WindowsCase{"paragraph separator", u"a\u2029b", "a\r\nb"},
                      WindowsCase{"line separator", u"a\u2028b", "a\r\nb"},
                      WindowsCase{"break at the end", u"Aqui...\n", "Aqui...\r\n"},
                      WindowsCase{"accented and euro", u"é€", "\xE9\x80"},
                      WindowsCase{"non-breaking space", u"a\u00A0b", "a\xA0" "b"},
                      WindowsCase{"undefined byte kept", u"\u0081", "\x81"},
                      WindowsCase{"outside Windows-1252", u"\u0151", "?"},
                      WindowsCase{"beyond the first plane", u"a\U0001F600b", "a?b"},
                      WindowsCase{"lone surrogate", u"a\xD83Dz", "a?z"}));

// Used in both directions: ToWindowsOffsetTest goes from position to offset, ToFieldPositionTest
// from offset to position.
struct OffsetCase {
  const char* what;
  std::u16string field;
  std::size_t position;  // in the field
  std::size_t offset;    // in the Windows form
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.what; }

class ToWindowsOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ToWindowsOffsetTest, CountsABreakAsTwo) {
  EXPECT_EQ(ToWindowsOffset(GetParam().field, GetParam().position), GetParam().offset) << GetParam().what;
}

// In "ab\ncd" the break takes offsets 2 and 3, so position 3 becomes 4 and the end, 5, becomes 6.
// A surrogate pair does the reverse: two units in the field but one "?" in Windows form, so
// position 3 becomes 2. A position past the end counts as the end.
INSTANTIATE_TEST_SUITE_P(
    Positions, ToWindowsOffsetTest,
    ::testing::Values(OffsetCase{"start", u"ab\ncd", 0, 0}, OffsetCase{"before the break", u"ab\ncd", 2, 2},
                      OffsetCase{"after the break", u"ab\ncd", 3, 4}, OffsetCase{"end", u"ab\ncd", 5, 6},
                      OffsetCase{"past the end", u"ab\ncd", 99, 6},
                      OffsetCase{"two breaks", u"\n\nx", 2, 4},
                      OffsetCase{"after a surrogate pair", u"a\U0001F600b", 3, 2},
                      OffsetCase{"end after a surrogate pair", u"a\U0001F600b", 4, 3}));

class ToFieldPositionTest : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ToFieldPositionTest, FindsTheFieldPosition) {
  EXPECT_EQ(ToFieldPosition(GetParam().field, GetParam().offset), GetParam().position) << GetParam().what;
}

// Offset 3 falls between CR and LF, where the field has no position, and goes back to 2, before
// the break. Offsets past the end give the field's length, which is 0 for an empty field.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ToFieldPositionTest,
    ::testing::Values(OffsetCase{"start", u"ab\ncd", 0, 0}, OffsetCase{"before the break", u"ab\ncd", 2, 2},
                      OffsetCase{"between CR and LF", u"ab\ncd", 2, 3}, OffsetCase{"after the break", u"ab\ncd", 3, 4},
                      OffsetCase{"end", u"ab\ncd", 5, 6}, OffsetCase{"past the end", u"ab\ncd", 5, 99},
                      OffsetCase{"two breaks", u"\n\nx", 2, 4},
                      OffsetCase{"after a surrogate pair", u"a\U0001F600b", 3, 2},
                      OffsetCase{"empty", u"", 0, 5}));

TEST(MemoOffsetTest, EveryCharacterBoundaryRoundTrips) {
  // The pair takes positions 11 and 12, after "Digite", a break, "Seu" and the paragraph
  // separator. Editing this text before the pair moves the position skipped below.
  const std::u16string field = u"Digite\nSeu\u2029\U0001F600 é\n\n";
  // The end of the text is a valid caret position too, hence "<=".
  for (std::size_t position = 0; position <= field.size(); ++position) {
    if (position == 12) continue;  // inside the surrogate pair: no character boundary
    EXPECT_EQ(ToFieldPosition(field, ToWindowsOffset(field, position)), position);
  }
}

struct WordCase {
  const char* text;
  const char* spelled;  // the text from LastWordStart to the end
};
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.text; }

class LastWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(LastWordTest, StartsAfterTheLastSpaceBeforeTheFinalCharacter) {
  const std::string text = GetParam().text;
  const std::size_t start = LastWordStart(text);
  // Checked first because substr throws when the start lies past the end.
  ASSERT_LE(start, text.size());
  EXPECT_EQ(text.substr(start), GetParam().spelled) << text;
}

// Only a space separates words; CR and LF do not, so "abc\r\ndef" is one word. The final character
// is never taken as the separator: in two spaces the one at 0 counts, the start is 1 and " " is
// left. That is also why "abc def " gives "def " and not an empty word.
INSTANTIATE_TEST_SUITE_P(
    Texts, LastWordTest,
    ::testing::Values(WordCase{"Digite Seu Texto Aqui...\r\n", "Aqui...\r\n"}, WordCase{"abc def", "def"},
                      WordCase{"abc def ", "def "}, WordCase{"abc de\r\nfg", "de\r\nfg"},
                      WordCase{"abc\r\ndef", "abc\r\ndef"}, WordCase{"word", "word"}, WordCase{"x", "x"},
                      WordCase{"", ""}, WordCase{" ", " "}, WordCase{"a ", "a "}, WordCase{" a", "a"},
                      WordCase{"  ", " "}, WordCase{"a  b", "b"}));
