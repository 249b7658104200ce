// The settings file's text: what a stored file gives, what a written one holds,
// and the values' own forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SettingsText.h"

using settingstext::Values;

namespace {

struct ParseCase {
  const char* what;
  std::string text;
  Values values;
};
// GoogleTest finds this by argument-dependent lookup and shows the description for a failing case
// instead of the struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class SettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

// The whole collection is compared, so a key too many fails just as a missing or wrong one does.
TEST_P(SettingsParseTest, GivesTheStoredSettings) { EXPECT_EQ(settingstext::Parse(GetParam().text), GetParam().values); }

// The C++ escapes hide the stored text: "\\x20ac" is a backslash and x20ac in the file, read as
// U+20AC and kept as the UTF-8 bytes E2 82 AC. In a key the backslash is the group separator
// instead, and %20 a space, so "b\\c%20d" under [a] becomes "a/b/c d". Tests are named by index
// because the descriptions hold spaces and signs that a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsParseTest,
    ::testing::Values(
        ParseCase{"a file an earlier version kept",
                  "[editor]\nwordEcho=true\n\n[speech]\nrate=2.5\nvolume=30\n",
                  {{"editor/wordEcho", "true"}, {"speech/rate", "2.5"}, {"speech/volume", "30"}}},
        ParseCase{"ungrouped keys stand in General", "[General]\nzoom=2\n", {{"zoom", "2"}}},
        ParseCase{"a group named General is written %General", "[%General]\nzoom=2\n", {{"General/zoom", "2"}}},
        ParseCase{"keys before any section", "zoom=2\n[a]\nb=1\n", {{"zoom", "2"}, {"a/b", "1"}}},
        ParseCase{"CR LF and spaces around keys and values", "[a]\r\n  b  =  um dois  \r\n", {{"a/b", "um dois"}}},
        ParseCase{"quotes keep spaces, commas and escapes", "[a]\nb=\" x, y;\\\"z\\\" \"\n", {{"a/b", " x, y;\"z\" "}}},
        ParseCase{"C escapes and hex characters", "[a]\nb=1\\n2\\t3\\\\4\\x20ac\n", {{"a/b", "1\n2\t3\\4\xE2\x82\xAC"}}},
        ParseCase{"UTF-8 as it is", "[a]\nb=a\xC3\xA7\xC3\xA3o\n", {{"a/b", "a\xC3\xA7\xC3\xA3o"}}},
        ParseCase{"a nested group's separator and escaped key bytes", "[a]\nb\\c%20d=1\n", {{"a/b/c d", "1"}}},
        ParseCase{"empty groups in a key are dropped", "[\\a]\n/b//c/=1\n", {{"a/b/c", "1"}}},
        ParseCase{"a group named general in any case", "[%general]\nx=1\n[GENERAL]\ny=2\n", {{"general/x", "1"}, {"y", "2"}}},
        ParseCase{"a character key escape", "[a]\n%U00E7=1\n", {{"a/\xC3\xA7", "1"}}},
        ParseCase{"comments and damaged lines are passed over",
                  "; note\n# note\n[a\nno equals sign\n=no key\n[b]\nc=1\n\x01\x02 [[[\n",
                  {{"b/c", "1"}}},
        ParseCase{"the last of a key given twice counts", "[a]\nb=1\nb=2\n", {{"a/b", "2"}}},
        ParseCase{"a typed value is no text; @@ is one @", "[a]\nb=@Invalid()\nc=@@x\n", {{"a/c", "@x"}}},
        ParseCase{"a byte-order mark", "\xEF\xBB\xBF[a]\nb=1\n", {{"a/b", "1"}}},
        ParseCase{"an empty value", "[a]\nb=\n", {{"a/b", ""}}},
        ParseCase{"nothing", "", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every value the program may store comes back from the text it writes.
TEST(SettingsFormatTest, WhatIsWrittenReadsBackTheSame) {
  // The values are picked to collide with the file's own syntax: edge spaces, separators, quotes,
  // line breaks, a leading @. "General/x", "general/x" and the ungrouped "zoom" must stay three
  // different keys. In "view/controls" the literal is split so that a hex escape does not take in
  // the next character, and the length 7 covers six characters plus the closing NUL, so a zero
  // byte is tried too.
  const Values values{
      {"zoom", "3"},
      {"General/x", "in a group of that name"},
      {"speech/rate", "2.5"},
      {"view/scheme", " spaces around "},
      {"view/list", "a,b;c=d#e"},
      {"view/quotes", "\"quoted\" and \\ back"},
      {"view/lines", "um\ndois\r\ntres\tquatro"},
      {"view/controls", std::string("\x01" "a\x7f" "b\x1f" "0", 7)},
      {"view/at", "@Invalid()"},
      {"view/accents", "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC"},
      {"view/empty", ""},
      {"a/b/c", "nested"},
      {"odd key/=[]", "key bytes"},
      {"general/x", "a group named as the ungrouped keys' section"},
  };
  // The text is added to the failure message, which tells whether the writer or the reader lost a
  // value.
  const std::string text = settingstext::Format(values);
  EXPECT_EQ(settingstext::Parse(text), values) << text;
}

// The settings are handed over out of order, with the two speech keys apart. The text must still
// gather them under one header, with groups and keys sorted: editor before speech, rate before
// volume. A blank line parts the sections, with none before the first or after the last.
TEST(SettingsFormatTest, WritesGeneralFirstThenOneSectionPerGroup) {
  EXPECT_EQ(settingstext::Format({{"speech/volume", "30"}, {"zoom", "2"}, {"editor/wordEcho", "true"},
                                  {"speech/rate", "2.5"}}),
            "[General]\nzoom=2\n\n[editor]\nwordEcho=true\n\n[speech]\nrate=2.5\nvolume=30\n");
}

// An empty optional means the text must be refused for that type, which is not the same as reading
// it as 0.
struct NumberCase {
  const char* text;
  std::optional<long long> whole;
  std::optional<double> decimal;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SettingsNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumberTest, ReadsOnlyWhatIsANumber) {
  EXPECT_EQ(settingstext::AsInt(GetParam().text), GetParam().whole);
  EXPECT_EQ(settingstext::AsDouble(GetParam().text), GetParam().decimal);
}

// Whole and decimal readings are judged apart: "2.5" is no whole number, and twenty nines are past
// a long long yet give 1e20 as a double. "1e999" is past a double as well, so both refuse it.
// Spaces around a number are allowed, but text after it, a decimal comma, "nan" and "inf" are not.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsNumberTest,
    ::testing::Values(NumberCase{"30", 30, 30.0}, NumberCase{"-5", -5, -5.0}, NumberCase{"+7", 7, 7.0},
                      NumberCase{" 12 ", 12, 12.0}, NumberCase{"2.5", std::nullopt, 2.5},
                      NumberCase{"1e-3", std::nullopt, 0.001}, NumberCase{"2,5", std::nullopt, std::nullopt},
                      NumberCase{"12abc", std::nullopt, std::nullopt}, NumberCase{"", std::nullopt, std::nullopt},
                      NumberCase{"alto", std::nullopt, std::nullopt}, NumberCase{"nan", std::nullopt, std::nullopt},
                      NumberCase{"inf", std::nullopt, std::nullopt}, NumberCase{"1e999", std::nullopt, std::nullopt},
                      NumberCase{"99999999999999999999", std::nullopt, 1e20}, NumberCase{"+-1", std::nullopt, std::nullopt}));

// Stricter than the numbers: case counts and spaces are not trimmed, so " true" is refused where "
// 12 " is read as 12.
TEST(SettingsValueTest, YesAndNoAreTrueAndFalseOnly) {
  EXPECT_EQ(settingstext::AsBool("true"), true);
  EXPECT_EQ(settingstext::AsBool("false"), false);
  for (const char* other : {"sim", "1", "TRUE", "", " true"}) EXPECT_EQ(settingstext::AsBool(other), std::nullopt) << other;
  EXPECT_EQ(settingstext::AsBool(settingstext::FromBool(true)), true);
  EXPECT_EQ(settingstext::AsBool(settingstext::FromBool(false)), false);
}

// Compared with no tolerance, so the text must carry enough digits: 0.1 + 0.2 is not the same
// double as 0.3 and has to come back as itself. The check on "2.5" keeps short values from being
// padded with needless digits.
TEST(SettingsValueTest, NumbersReadBackExactly) {
  for (const double d : {0.5, 1.0, 1.25, 2.2, 3.0, 0.1 + 0.2, 1e-300, -7.75, std::numeric_limits<double>::max()})
    EXPECT_EQ(settingstext::AsDouble(settingstext::FromDouble(d)), d) << settingstext::FromDouble(d);
  EXPECT_EQ(settingstext::FromDouble(2.5), "2.5");
  // The lowest long long has no positive counterpart, so a reader that parsed the digits first and
  // negated them afterwards would fail on it.
  for (const long long n : {0LL, -1LL, 100LL, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()})
    EXPECT_EQ(settingstext::AsInt(settingstext::FromInt(n)), n);
}

}  // namespace
