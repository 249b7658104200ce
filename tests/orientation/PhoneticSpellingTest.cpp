// The editor's phonetic spelling table: a word for each letter A to Z in either
// case, runs of letters said together, other characters by their recording.
#include <gtest/gtest.h>

#include <set>

#include "PhoneticSpelling.h"

namespace {

using phonetic::Part;

TEST(PhoneticSpellingTest, EveryLetterHasItsOwnWordStartingWithItInBothCases) {
  std::set<std::string> words;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto upper = phonetic::WordFor(static_cast<std::uint8_t>(letter));
    const auto lower = phonetic::WordFor(static_cast<std::uint8_t>(letter - 'A' + 'a'));
    ASSERT_TRUE(upper) << letter;
    EXPECT_EQ(upper, lower) << letter;
    EXPECT_EQ(upper->front(), letter) << *upper;
    words.insert(*upper);
  }
  EXPECT_EQ(words.size(), 26u);  // no two letters sound alike
  EXPECT_EQ(phonetic::WordFor('A'), "Alfa");
  EXPECT_EQ(phonetic::WordFor('e'), "Eco");
}

struct SpellingCase {
  const char* word;  // Windows-1252
  std::vector<Part> parts;
};

class SpellingTest : public ::testing::TestWithParam<SpellingCase> {};

TEST_P(SpellingTest, RunsOfLettersAreOneTextAndOtherCharactersTheirRecording) {
  EXPECT_EQ(phonetic::Spelling(GetParam().word), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SpellingTest,
    ::testing::Values(
        SpellingCase{"abcde", {{false, "Alfa, Bravo, Carlos, Delta, Eco", "abcde"}}},
        SpellingCase{"Aqui...\r\n", {{false, "Alfa, Queijo, Uva, Ilha", "Aqui"}, {true, "", "."}, {true, "", "."},
                                     {true, "", "."}}},
        SpellingCase{"p\xE3o", {{false, "Pato", "p"}, {true, "", "\xE3"}, {false, "Ovo", "o"}}},  // "pão"
        SpellingCase{"a1", {{false, "Alfa", "a"}, {true, "", "1"}}},
        SpellingCase{"", {}},
        SpellingCase{"\r\n", {}}));

}  // namespace
