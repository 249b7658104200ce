// The generated library holds every file the screens play, and every file its
// tables list; the about text is Windows-1252 and says what its table says.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CharPrompts.h"
#include "Cp1252.h"
#include "PromptTable.h"

namespace fs = std::filesystem;

namespace {

const std::string kLibrary = VOZINDA_LIBRARY_DIR;

// The contents of the string literals of a C++ source, escapes left as written;
// comments and character literals are skipped so their quotes do not count.
std::vector<std::string> StringLiterals(const std::string& src) {
  std::vector<std::string> literals;
  std::size_t i = 0;
  while (i < src.size()) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (src.compare(i, 2, "R\"") == 0 && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
      std::size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      std::size_t end = src.find(close, open + 1);
      if (end == std::string::npos) break;
      literals.push_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (src[i] == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator, as in 1'000
    } else if (src[i] == '"' || src[i] == '\'') {
      char quote = src[i];
      std::size_t j = i + 1;
      while (j < src.size() && src[j] != quote) j += src[j] == '\\' ? 2 : 1;
      if (quote == '"') literals.push_back(src.substr(i + 1, j - i - 1));
      i = j + 1;
    } else {
      ++i;
    }
  }
  return literals;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The prompt names a screen's source plays: its literals ending in ".mp3" or
// ".wav", with any folder part (written "\\" or "/") taken off.
std::set<std::string> PromptNamesIn(const std::string& source) {
  std::set<std::string> names;
  for (const std::string& literal : StringLiterals(source)) {
    if (!EndsWith(literal, ".mp3") && !EndsWith(literal, ".wav")) continue;
    std::size_t cut = literal.find_last_of("\\/");
    names.insert(cut == std::string::npos ? literal : literal.substr(cut + 1));
  }
  return names;
}

bool InLibrary(const std::string& folder, const std::string& file) {
  return fs::is_regular_file(fs::path(kLibrary) / folder / file);
}

struct Screen {
  const char* unit;
  const char* folder;
  bool fallsBack;     // plays "erro.mp3" for a missing prompt
  bool speaksChars;   // echoes keys and reads texts aloud
  std::vector<const char*> helpers;  // other sources that name this screen's prompts
  const char* dir = "screens";  // where the unit's source is
};

const Screen kScreens[] = {
    {"Unit1", "Main", false, false, {"screens/Greeting.cpp"}},  // the greeting's recordings
    // The address screen speaks on the editor's player; both talking fields say what an edit did.
    {"Unit2", "Texto", true, true, {"screens/Unit3.cpp", "app/EditSpeech.h"}},
    {"Unit4", "Calculadora", true, true, {"app/EditSpeech.h"}},
    {"Unit5", "Sobre", true, false, {}},
    {"Unit6", "Ajuda", false, false, {}},
    {"Unit7", "Documentos", true, false, {}},
    {"Screen", "Voz", false, false, {"app/ScreenLook.cpp"}, "app"},  // every screen's speech, zoom and colour confirmations
};

void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.unit << " (" << screen.folder << ")"; }

class ScreenPrompts : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenPrompts, EveryNameInTheScreensSourceIsInItsFolder) {
  const Screen& screen = GetParam();
  const fs::path root = VOZINDA_SOURCE_DIR;
  fs::path unit = root / screen.dir / (std::string(screen.unit) + ".cpp");
  if (!fs::exists(unit)) {
    GTEST_SKIP() << unit << " is not written yet";
  }
  std::set<std::string> names = PromptNamesIn(prompttable::ReadWholeFile(unit.string()));
  for (const char* helper : screen.helpers) names.merge(PromptNamesIn(prompttable::ReadWholeFile((root / helper).string())));
  if (names.empty()) {
    GTEST_SKIP() << unit << " plays no prompt by name yet";
  }
  for (const std::string& name : names)
    EXPECT_TRUE(InLibrary(screen.folder, name)) << screen.folder << "/" << name << " is played by " << screen.unit;
}

TEST_P(ScreenPrompts, FallBackAndCharacterRecordingsAreThere) {
  const Screen& screen = GetParam();
  EXPECT_EQ(InLibrary(screen.folder, "erro.mp3"), screen.fallsBack) << screen.folder;
  for (int code = 0; code < 256; ++code) {
    std::string file = CharPromptName(static_cast<std::uint8_t>(code));
    bool wanted = screen.speaksChars && cp1252::isDefined(static_cast<std::uint8_t>(code));
    EXPECT_EQ(InLibrary(screen.folder, file), wanted) << screen.folder << "/" << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPrompts, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.folder); });

TEST(PromptNames, AreTakenFromLiteralsOnly) {
  const std::string source = R"src(
    // Enter plays "13.mp3" ... a comment's 'quote
    PlayPrompt("Editor de Texto.mp3");
    char q = '"'; int n = 1'000; auto path = ".\\Audio\\Comandos\\Texto\\erro.mp3";
    /* "Old.mp3" */ std::string raw = R"x(Raw "x".wav)x";
    QString label = "not a prompt"; auto wav = "Ajuda/silencio.wav";
  )src";
  EXPECT_EQ(PromptNamesIn(source),
            (std::set<std::string>{"Editor de Texto.mp3", "erro.mp3", "Raw \"x\".wav", "silencio.wav"}));
}

TEST(Library, HoldsEveryFileOfTheTables) {
  for (const auto& entry : prompttable::LoadLibrary(VOZINDA_TABLE_DIR)) {
    fs::path file = fs::path(kLibrary) / entry.folder / entry.file;
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_GT(fs::file_size(file), 0u) << file;
  }
}

// Every line of the file: CRLF or LF taken off.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(Library, AboutTextIsWindows1252AndKeepsWordsApartWhenJoined) {
  const auto prompts = prompttable::ParsePrompts(prompttable::ReadWholeFile(VOZINDA_TABLE_DIR "/prompts.tsv"));
  std::string tableText;
  for (const auto& e : prompts)
    if (e.folder == "Sobre" && e.file == "sobre.txt") tableText = e.text;
  ASSERT_FALSE(tableText.empty());

  const std::string bytes = prompttable::ReadWholeFile(kLibrary + "/Sobre/sobre.txt");
  bool accented = false;
  for (char c : bytes) {
    auto b = static_cast<std::uint8_t>(c);
    ASSERT_TRUE(cp1252::isDefined(b)) << "byte " << int(b);
    ASSERT_TRUE(b >= 32 || b == '\r' || b == '\n') << "byte " << int(b);
    accented = accented || b >= 0xC0;
  }
  EXPECT_TRUE(accented) << "the about text has no accented letter";

  // The screen joins lines with nothing between them: each line but the last
  // must end in a space, and the joined text must read as the table's.
  std::vector<std::string> lines = Lines(bytes);
  std::string joined, expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size()) {
      EXPECT_TRUE(EndsWith(lines[i], " ")) << "line " << i + 1;
    }
    joined += lines[i];
  }
  for (char c : tableText) expected += c == '\n' ? ' ' : c;
  while (!joined.empty() && joined.back() == ' ') joined.pop_back();
  EXPECT_EQ(cp1252::toUtf8(joined), expected);
}

}  // namespace
