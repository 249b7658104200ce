// The tables the library is made from: the real character table's coverage,
// and what the readers accept and refuse.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CharPrompts.h"
#include "Cp1252.h"
#include "PromptTable.h"

using prompttable::Kind;

namespace {

// Checks the table readers in two ways. The real tables from VOZINDA_TABLE_DIR are read for
// coverage and for the words spoken, while short tables written in the tests pin down the format
// and the refusals. ParsePrompts and ParseChars turn text into rows, and LibraryEntries joins both
// kinds into the list of recordings, with a TableError for bad input. LoadLibrary gives the same
// kind of list straight from the folder.
std::string RealTable(const char* name) {
  return prompttable::ReadWholeFile(std::string(VOZINDA_TABLE_DIR) + "/" + name);
}

TEST(CharTable, NamesEveryDefinedWindows1252CodeOnce) {
  // Reading a code that no row named creates it with a count of 0, so the loop below can ask for
  // all 256 codes.
  std::map<int, int> count;
  for (const auto& c : prompttable::ParseChars(RealTable("chars.tsv"))) {
    ++count[c.code];
    EXPECT_FALSE(c.name.empty()) << c.code;
  }
  for (int code = 0; code < 256; ++code) {
    int expected = cp1252::isDefined(static_cast<std::uint8_t>(code)) ? 1 : 0;
    EXPECT_EQ(count[code], expected) << "code " << code;
  }
  // The loop above takes its expectation from cp1252::isDefined; these five codes are written out
  // so that the check does not rest on that function alone.
  for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(count[undefined], 0) << undefined;
}

TEST(CharTable, CalculatorReadsItsOperatorsAsOperations) {
  std::map<std::string, std::string> spoken;
  for (const auto& e : prompttable::LoadLibrary(VOZINDA_TABLE_DIR)) spoken[e.folder + "/" + e.file] = e.text;
  // The file name is the character's code: 42 is *, 47 is /, 45 is - and 43 is +.
  EXPECT_EQ(spoken["Calculadora/42.mp3"], "vezes");
  EXPECT_EQ(spoken["Calculadora/47.mp3"], "dividido por");
  EXPECT_EQ(spoken["Calculadora/45.mp3"], "menos");
  EXPECT_EQ(spoken["Calculadora/43.mp3"], "mais");
  EXPECT_NE(spoken["Texto/42.mp3"], "vezes");
  // Upper- and lower-case letters share their name: the editor upper-cases.
  for (int code = 'A'; code <= 'Z'; ++code)
    EXPECT_EQ(spoken["Texto/" + CharPromptName(static_cast<std::uint8_t>(code))],
              spoken["Texto/" + CharPromptName(static_cast<std::uint8_t>(code + 32))]);
}

TEST(PromptTable, ReadsRowsContinuationsReferencesAndSounds) {
  // Eight lines make five entries: the comment and the blank line give none, and the row starting
  // with two tabs adds its text to the row above. The byte order mark and the CRLF ends must leave
  // no trace in the entries.
  const std::string tsv =
      "\xEF\xBB\xBF# comment\r\n"
      "Main\tBom Dia.mp3\tBom dia!\r\n"
      "\n"
      "Sobre\tsobre.txt\tLinha um.\n"
      "\t\tLinha dois.\n"
      "Sobre\tSobre este software.mp3\t@sobre.txt\n"
      "Texto\terro.mp3\t!erro\n"
      "Ajuda\tsilencio.wav\t!silencio\n";
  auto entries = prompttable::LibraryEntries(prompttable::ParsePrompts(tsv), {});
  // Stops here on a wrong count, because the lines below index up to entries[4].
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].folder, "Main");
  EXPECT_EQ(entries[0].file, "Bom Dia.mp3");
  EXPECT_EQ(entries[0].text, "Bom dia!");
  EXPECT_EQ(entries[1].kind, Kind::Text);
  EXPECT_EQ(entries[1].text, "Linha um.\nLinha dois.");
  EXPECT_EQ(entries[2].kind, Kind::Speech);
  // The @ row takes the whole text of sobre.txt, continuation included, but is speech and not a
  // text file.
  EXPECT_EQ(entries[2].text, "Linha um.\nLinha dois.");
  EXPECT_EQ(entries[3].kind, Kind::ErrorSound);
  EXPECT_EQ(entries[4].kind, Kind::Silence);
}

TEST(PromptTable, ExpandsCharactersIntoBothFoldersWithTheCalculatorsNames) {
  // The third column is the calculator's own name and may be left out: 42 is read differently in
  // the two folders, 65 the same in both.
  auto chars = prompttable::ParseChars("42\tasterisco\tvezes\n65\ta\n");
  auto entries = prompttable::LibraryEntries({}, chars);
  std::map<std::string, std::string> spoken;
  for (const auto& e : entries) spoken[e.folder + "/" + e.file] = e.text;
  EXPECT_EQ(spoken, (std::map<std::string, std::string>{{"Texto/42.mp3", "asterisco"},
                                                        {"Texto/65.mp3", "a"},
                                                        {"Calculadora/42.mp3", "vezes"},
                                                        {"Calculadora/65.mp3", "a"}}));
}

struct Refused {
  const char* prompts;
  const char* chars;
  const char* message;  // part of the error's message
};

void PrintTo(const Refused& c, std::ostream* os) { *os << "\"" << c.message << "\""; }

class RefusedTable : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedTable, FailsNamingTheFault) {
  const Refused& c = GetParam();
  try {
    // Both steps stand inside the try, as some faults show only once the tables are joined, such
    // as 65.mp3 listed as a prompt while 65 is in the character table.
    prompttable::LibraryEntries(prompttable::ParsePrompts(c.prompts), prompttable::ParseChars(c.chars));
    ADD_FAILURE() << "accepted";
  } catch (const prompttable::TableError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Some rows are near misses: 065 is refused though 65 is a good code, and @t.txt is refused from
// Sobre though Main has a t.txt.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedTable,
    ::testing::Values(Refused{"", "65\ta\n65\tá\n", "line 2: 65 is listed twice"},
                      Refused{"", "129\tnada\n", "129 is not defined"},
                      Refused{"", "256\tfora\n", "beyond 255"},
                      Refused{"", "065\ta\n", "not a character code"},
                      Refused{"", "x\ta\n", "not a character code"},
                      Refused{"", "65\n", "expected code, name"},
                      Refused{"", "65\t\n", "the name is empty"},
                      Refused{"Principal\tx.mp3\tx\n", "", "unknown folder"},
                      Refused{"Main\tx.mp3\tx\nMain\tx.mp3\ty\n", "", "line 2: Main/x.mp3 is listed twice"},
                      Refused{"Main\tx.ogg\tx\n", "", "must end in .mp3, .wav or .txt"},
                      Refused{"Main\tsub/x.mp3\tx\n", "", "plain name"},
                      Refused{"Main\tx.mp3\n", "", "three columns"},
                      Refused{"Main\tx.mp3\t\n", "", "text is empty"},
                      Refused{"\t\tmore\n", "", "needs a row above"},
                      Refused{"Main\terro.wav\t!erro\n\t\tmore\n", "", "takes no continuation"},
                      Refused{"Main\tx.wav\t!bip\n", "", "unknown sound"},
                      Refused{"Sobre\tsobre.txt\t!erro\n", "", "is a text file"},
                      Refused{"Sobre\tx.mp3\t@nada.txt\n", "", "refers to @nada.txt"},
                      Refused{"Main\tt.txt\tT\nSobre\tx.mp3\t@t.txt\n", "", "refers to @t.txt"},
                      Refused{"Texto\t65.mp3\ta\n", "65\ta\n", "Texto/65.mp3 belongs in chars.tsv"}));

}  // namespace
