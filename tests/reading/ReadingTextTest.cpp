// How texts are cut up to be read aloud: sentences, pieces, where a reading
// starts, and the word a typed character ends.
#include <gtest/gtest.h>

#include "ReadingText.h"

using readingtext::Span;

namespace {

// Walks the text by handing each span's end back as the next offset, so a case can list plain
// strings instead of offsets. The loop ends only when NextSentence finds nothing more, so each
// span must end past the offset it was asked from.
std::vector<std::string> Sentences(const std::string& text, std::size_t from = 0) {
  std::vector<std::string> sentences;
  while (auto s = readingtext::NextSentence(text, from)) {
    sentences.push_back(text.substr(s->start, s->end - s->start));
    from = s->end;
  }
  return sentences;
}

struct SentenceCase {
  const char* what;
  std::string text;
  std::vector<std::string> sentences;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// SentenceCase; a failure then shows the case's name.
void PrintTo(const SentenceCase& c, std::ostream* os) { *os << c.what; }

class SentenceTest : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceTest, SplitsAtSentenceMarksAndLineBreaks) { EXPECT_EQ(Sentences(GetParam().text), GetParam().sentences); }

// A mark ends a sentence only before a blank, a line break or the text's end, with closing quotes
// or brackets let through first: "2.50" stays whole. The blank after \x85 also ends the escape,
// which would otherwise take the "e" as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, SentenceTest,
    ::testing::Values(
        SentenceCase{"marks", "Um. Dois! Tres? Quatro", {"Um.", "Dois!", "Tres?", "Quatro"}},
        SentenceCase{"initial text", "Digite Seu Texto Aqui...\r\n", {"Digite Seu Texto Aqui..."}},
        SentenceCase{"line breaks end sentences", "linha um\r\nlinha dois\r\n\r\n  tres", {"linha um", "linha dois", "tres"}},
        SentenceCase{"a mark inside a word is not an end", "R$ 2.50 e www.site.br ok. Fim", {"R$ 2.50 e www.site.br ok.", "Fim"}},
        SentenceCase{"closing quotes stay", "Ele disse \"sim.\" Depois (saiu.) Fim", {"Ele disse \"sim.\"", "Depois (saiu.)", "Fim"}},
        SentenceCase{"ellipsis character", "Bem\x85 e depois", {"Bem\x85", "e depois"}},
        SentenceCase{"blanks only", " \r\n \t", {}}, SentenceCase{"empty", "", {}}));

TEST(SentenceTest, StartsAtItsFirstCharacterFromAnyOffset) {
  const std::string text = "Um dois.  Tres quatro.";
  EXPECT_EQ(readingtext::NextSentence(text, 0), (Span{0, 8}));
  // Offset 8 is where the first sentence ended; the two blanks there are skipped, so the span
  // starts at 10.
  EXPECT_EQ(readingtext::NextSentence(text, 8), (Span{10, 22}));
  EXPECT_EQ(readingtext::NextSentence(text, 12), (Span{12, 22}));  // from inside a sentence: the rest of it
  // 22 is the text's size, and the empty result is what stops the loop in Sentences.
  EXPECT_EQ(readingtext::NextSentence(text, 22), std::nullopt);
}

TEST(ReadingStartTest, BacksUpToTheWordStartAndReadsAllFromTheEnd) {
  const std::string text = "Um dois. Tres\r\n";
  EXPECT_EQ(readingtext::ReadingStart(text, 0), 0u);
  EXPECT_EQ(readingtext::ReadingStart(text, 5), 3u);   // inside "dois"
  EXPECT_EQ(readingtext::ReadingStart(text, 7), 3u);   // just after "dois", before "."
  EXPECT_EQ(readingtext::ReadingStart(text, 9), 9u);   // at "Tres"
  EXPECT_EQ(readingtext::ReadingStart(text, 13), 0u);  // only the line break follows: the whole text
  EXPECT_EQ(readingtext::ReadingStart(text, 15), 0u);  // at the end
  // An offset past the 15 characters counts as the end and is no error.
  EXPECT_EQ(readingtext::ReadingStart(text, 99), 0u);
}

TEST(FirstWordsFirstTest, ALongTextIsCutOnceWhereItsFirstWordsReadTheSameAlone) {
  using Cut = std::vector<std::string>;
  struct Case {
    const char* text;
    Cut said;
  } cases[] = {
      {"curta o bastante", {"curta o bastante"}},
      {"um dois tres quatro cinco seis", {"um dois", "tres quatro cinco seis"}},     // the last gap within 10
      {"um, dois tres quatro cinco seis", {"um,", "dois tres quatro cinco seis"}},  // a mark before a gap
      {"Fim. Outra frase aqui e mais", {"Fim.", "Outra frase aqui e mais"}},
      {"Sr. Silva chegou agora mesmo", {"Sr. Silva", "chegou agora mesmo"}},       // the title's stop ends nothing
      {"Ver Sr. Silva chegou agora", {"Ver", "Sr. Silva chegou agora"}},
      {"Paguei R$ 5 pelo livro", {"Paguei", "R$ 5 pelo livro"}},                  // "R$" and "5" stay together
      {"R$ 5 pelo livro novo hoje", {"R$ 5 pelo", "livro novo hoje"}},
      {"umapalavrasemfim e outra", {"umapalavrasemfim e outra"}},                 // no gap within the first 10
      {"um dois   tres quatro cinco", {"um dois", "tres quatro cinco"}},          // blanks between are left out
      {"Fim.                  ", {"Fim.                  "}},                     // nothing after the mark
  };
  // The first part may hold 10 characters, and a text under 20 stays whole, as the first row with
  // its 16 does. In "Paguei R$ 5 pelo livro" the gap at 9 would part "R$" from "5", so the cut
  // falls back to the one at 6.
  for (const Case& c : cases) EXPECT_EQ(readingtext::FirstWordsFirst(c.text, 10, 20), c.said) << c.text;
}

TEST(PiecesTest, LongSentencesAreCutAtClausesThenBlanksThenAnywhere) {
  EXPECT_EQ(readingtext::Pieces("curta", 10), std::vector<std::string>{"curta"});
  // The comma wins although "um, dois" would fit in 12; the remaining 16 characters have no mark,
  // so they are cut at the last blank that fits, after "dois tres".
  EXPECT_EQ(readingtext::Pieces("um, dois tres quatro", 12), (std::vector<std::string>{"um,", "dois tres", "quatro"}));
  // The first piece fills the limit of 9 exactly: the blank after it is dropped and not counted.
  EXPECT_EQ(readingtext::Pieces("aaaa bbbb cccc", 9), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
  EXPECT_EQ(readingtext::Pieces("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // Each line break character becomes one blank, hence two between the words.
  EXPECT_EQ(readingtext::Pieces("um\r\ndois", 20), std::vector<std::string>{"um  dois"});
  EXPECT_TRUE(readingtext::Pieces("  \r\n ", 20).empty());
  // Every piece stays within the limit and nothing but blanks is lost.
  std::string words;
  // A comma after every seventh word leaves stretches longer than 40 between commas, so cuts at
  // clauses and at blanks both occur.
  for (int i = 0; i < 200; ++i) words += "palavra" + std::to_string(i) + (i % 7 == 0 ? ", " : " ");
  std::string joined;
  for (const auto& piece : readingtext::Pieces(words, 40)) {
    EXPECT_LE(piece.size(), 40u) << piece;
    joined += piece + " ";
  }
  // Blanks at the cuts are dropped and the loop above adds its own, so both sides are compared
  // without any; letters, commas and their order must still match.
  auto squeeze = [](std::string s) {
    std::erase(s, ' ');
    return s;
  };
  EXPECT_EQ(squeeze(joined), squeeze(words));
}

TEST(WordEchoTest, KnowsWhichCharactersEndWhichWord) {
  for (int c : {' ', '\r', '.', ',', ';', '!', '?', ')', '-', '"'}) EXPECT_TRUE(readingtext::EndsWord(static_cast<std::uint8_t>(c))) << c;
  // The int{} around the letters gives the list a single element type, which the loop needs to
  // deduce it.
  for (int c : {int{'a'}, int{'Z'}, int{'7'}, 0xE9 /* é */, 0xC7 /* Ç */, 8 /* Backspace */, 9, 3 /* Ctrl+C */, 127})
    EXPECT_FALSE(readingtext::EndsWord(static_cast<std::uint8_t>(c))) << c;
  EXPECT_EQ(readingtext::WordBefore("uma casa", 8), "casa");
  EXPECT_EQ(readingtext::WordBefore("uma ca", 6), "ca");
  EXPECT_EQ(readingtext::WordBefore("a\xE7\xE3o", 4), "a\xE7\xE3o");  // "ação"
  // The character just before the offset is a blank, so there is no word, and the search does not
  // go back to "fim".
  EXPECT_EQ(readingtext::WordBefore("fim. ", 5), "");
  EXPECT_EQ(readingtext::WordBefore("fim.", 3), "fim");
  EXPECT_EQ(readingtext::WordBefore("", 0), "");
}

}  // namespace
