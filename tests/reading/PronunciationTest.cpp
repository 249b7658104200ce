// The written forms put in words before speech: each row a text as typed and as
// it goes to the speech engine (UTF-8 here, Windows-1252 in the program); and
// the abbreviations' full stops, which end no sentence.
#include <gtest/gtest.h>

#include "Cp1252.h"
#include "Pronunciation.h"
#include "ReadingText.h"

namespace {

// The table test passes each written form through Expand and compares the result with the words
// expected; rows whose two texts are equal mark where a form stops being recognised. The separate
// sentence test checks that NextSentence runs on past the full stop of an abbreviation, and that
// IsAbbreviation tells such words from ordinary ones.
struct SaidCase {
  const char* written;
  const char* said;
};

// The quotes keep the row with the empty text visible in GoogleTest's messages.
void PrintTo(const SaidCase& c, std::ostream* out) { *out << '"' << c.written << '"'; }

class PronunciationTest : public ::testing::TestWithParam<SaidCase> {};

TEST_P(PronunciationTest, TheFormIsSaidInWords) {
  // Expand works on Windows-1252, where signs such as "º" are one byte, so the text is converted
  // on the way in and back again to compare with the UTF-8 literal.
  EXPECT_EQ(cp1252::toUtf8(pronunciation::Expand(cp1252::fromUtf8(GetParam().written))), GetParam().said);
}

// Near misses stay as typed: "8h3" lacks a minute digit, "8h61" is out of range, "1/2/26" has a
// short year. Amounts are instead read as far as they fit: in "R$ 1.23" the point is not followed
// by three digits, so "um real" is said and ".23" stays; in "R$ 5,5" one digit makes no centavos.
// Tests are named by row index, so a row put in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Forms, PronunciationTest,
    ::testing::Values(
        // Titles, capitalised or not; only with their full stop and as whole words.
        SaidCase{"O Sr. Silva e a Sra. Souza", "O senhor Silva e a senhora Souza"},
        SaidCase{"Dr. Paulo, Dra. Ana e Prof. Luiz", "doutor Paulo, doutora Ana e professor Luiz"},
        SaidCase{"a profa. Rita", "a professora Rita"},
        SaidCase{"Sr", "Sr"}, SaidCase{"Srs. e Drs.", "Srs. e Drs."}, SaidCase{"MSr. X", "MSr. X"},
        // The number sign.
        SaidCase{"Rua A, nº 12", "Rua A, número 12"}, SaidCase{"nº", "número"}, SaidCase{"uno", "uno"},
        // Hours, in the feminine, with minutes.
        SaidCase{"às 8h", "às oito horas"}, SaidCase{"1h", "uma hora"}, SaidCase{"2h", "duas horas"},
        SaidCase{"8h30", "oito horas e trinta minutos"}, SaidCase{"21h05min", "vinte e uma horas e cinco minutos"},
        SaidCase{"22h01", "vinte e duas horas e um minuto"}, SaidCase{"14h00", "quatorze horas"},
        SaidCase{"25h", "25h"}, SaidCase{"8h3", "8h3"}, SaidCase{"8h61", "8h61"}, SaidCase{"8hs", "8hs"},
        SaidCase{"A8h", "A8h"},
        // Dates.
        SaidCase{"21/12/2026", "vinte e um de dezembro de dois mil e vinte e seis"},
        SaidCase{"em 1/3/1999.", "em primeiro de março de mil novecentos e noventa e nove."},
        SaidCase{"05/06/2000", "cinco de junho de dois mil"},
        SaidCase{"32/12/2026", "32/12/2026"}, SaidCase{"1/13/2026", "1/13/2026"}, SaidCase{"1/2/26", "1/2/26"},
        // Ordinals.
        SaidCase{"1º lugar", "primeiro lugar"}, SaidCase{"a 2ª vez", "a segunda vez"},
        SaidCase{"10º", "décimo"}, SaidCase{"21ª", "vigésima primeira"}, SaidCase{"100º", "centésimo"},
        SaidCase{"345º", "trecentésimo quadragésimo quinto"}, SaidCase{"0º", "0º"},
        // Amounts in reais.
        SaidCase{"R$ 10,50", "dez reais e cinquenta centavos"}, SaidCase{"R$1,00", "um real"},
        SaidCase{"R$ 0,01", "um centavo"}, SaidCase{"R$ 0,50", "cinquenta centavos"}, SaidCase{"R$ 5", "cinco reais"},
        SaidCase{"R$ 1.234,56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        SaidCase{"R$ 2.000.000,00", "dois milhões de reais"}, SaidCase{"R$ 1234", "mil duzentos e trinta e quatro reais"},
        SaidCase{"custa R$ 3.", "custa três reais."}, SaidCase{"R$ 1.23", "um real.23"}, SaidCase{"R$", "R$"},
        SaidCase{"R$ 5,5", "cinco reais,5"},
        // Everything else stands.
        SaidCase{"Nada a mudar: 12, 3.5 e 7/8.", "Nada a mudar: 12, 3.5 e 7/8."}, SaidCase{"", ""}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(PronunciationSentenceTest, AnAbbreviationsFullStopEndsNoSentence) {
  const std::string text = "O Sr. Silva chegou. A Dra. Ana saiu.";
  // The result may be empty, hence the ASSERT before it is dereferenced. Its end lies one past the
  // closing full stop, so end minus start is the sentence's length.
  const auto first = readingtext::NextSentence(text, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(text.substr(first->start, first->end - first->start), "O Sr. Silva chegou.");
  // The search goes on from the end of the first sentence; the space between is skipped, since the
  // second must begin at "A".
  const auto second = readingtext::NextSentence(text, first->end);
  ASSERT_TRUE(second);
  EXPECT_EQ(text.substr(second->start, second->end - second->start), "A Dra. Ana saiu.");
  // The word is given without its full stop. "Casa" shows that a capital letter alone does not
  // make an abbreviation.
  EXPECT_TRUE(pronunciation::IsAbbreviation("prof"));
  EXPECT_FALSE(pronunciation::IsAbbreviation("Casa"));
}

}  // namespace
