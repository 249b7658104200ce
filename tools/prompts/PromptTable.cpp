/*
 * Turns two tab-separated tables into one list of files to make, throwing TableError at the first
 * broken rule it meets. tableLines cuts the raw text into numbered rows of cells; ParsePrompts and
 * ParseChars check those cells and report problems through fail with the row's line number.
 * LibraryEntries then joins both results, and needs the complete prompt list because an "@"
 * reference may name a row further down. LoadLibrary runs the whole chain from the two files.
 */
#include "PromptTable.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CharPrompts.h"
#include "Cp1252.h"

namespace prompttable {
namespace {

struct Line {
  int number;
  std::vector<std::string> cells;
};

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap when s is shorter than
  // tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The table's lines that are neither blank nor comments, split at tabs.
std::vector<Line> tableLines(const std::string& tsv) {
  std::vector<Line> lines;
  std::istringstream in(tsv);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before any line is skipped, so messages match the line numbers an editor shows.
    ++number;
    if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    Line line{number, {}};
    std::size_t start = 0;
    // A trailing tab yields a last empty cell: "65<TAB>A<TAB>" gives three cells, "65<TAB>A" gives
    // two.
    for (;;) {
      std::size_t tab = text.find('\t', start);
      line.cells.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

[[noreturn]] void fail(const char* table, int line, const std::string& why) {
  throw TableError(std::string(table) + " line " + std::to_string(line) + ": " + why);
}

bool knownFolder(const std::string& folder) {
  const auto& all = Folders();
  return std::find(all.begin(), all.end(), folder) != all.end();
}

// Relies on ParsePrompts having refused empty text. Suffixes match case exactly, so ".MP3" is
// rejected. An "@" text on a sound file comes back as Speech and stays unresolved until
// LibraryEntries.
Kind kindOf(const std::string& file, const std::string& text, int line) {
  bool sound = endsWith(file, ".mp3") || endsWith(file, ".wav");
  if (endsWith(file, ".txt")) {
    if (text[0] == '!' || text[0] == '@') fail("prompts.tsv", line, file + " is a text file: give its text");
    return Kind::Text;
  }
  if (!sound) fail("prompts.tsv", line, file + ": the name must end in .mp3, .wav or .txt");
  if (text == "!erro") return Kind::ErrorSound;
  if (text == "!silencio") return Kind::Silence;
  if (text[0] == '!') fail("prompts.tsv", line, "unknown sound " + text + " (known: !erro, !silencio)");
  return Kind::Speech;
}

}  // namespace

const std::vector<std::string>& Folders() {
  static const std::vector<std::string> folders{"Main", "Texto", "Calculadora", "Sobre", "Ajuda", "Voz", "Documentos"};
  return folders;
}

std::vector<Entry> ParsePrompts(const std::string& tsv) {
  std::vector<Entry> entries;
  std::set<std::pair<std::string, std::string>> seen;
  for (const Line& line : tableLines(tsv)) {
    const auto& c = line.cells;
    if (c.size() != 3) fail("prompts.tsv", line.number, "expected three columns: folder, file, text");
    if (c[2].empty()) fail("prompts.tsv", line.number, "the text is empty");
    // Both cells must be empty; a row lacking only the folder or only the file name falls through
    // to the checks below and fails there.
    if (c[0].empty() && c[1].empty()) {  // continuation of the text above
      if (entries.empty()) fail("prompts.tsv", line.number, "a continuation line needs a row above it");
      Entry& last = entries.back();
      if (last.kind != Kind::Speech && last.kind != Kind::Text)
        fail("prompts.tsv", line.number, "a sound takes no continuation lines");
      // Added lines would become part of the file name that LibraryEntries looks up.
      if (last.text[0] == '@') fail("prompts.tsv", line.number, "a reference takes no continuation lines");
      last.text += '\n' + c[2];
      continue;
    }
    if (!knownFolder(c[0])) fail("prompts.tsv", line.number, "unknown folder \"" + c[0] + "\"");
    if (c[1].empty() || c[1].find_first_of("/\\") != std::string::npos)
      fail("prompts.tsv", line.number, "the file name must be a plain name");
    if (!seen.insert({c[0], c[1]}).second) fail("prompts.tsv", line.number, c[0] + "/" + c[1] + " is listed twice");
    entries.push_back(Entry{c[0], c[1], kindOf(c[1], c[2], line.number), c[2]});
  }
  return entries;
}

std::vector<CharName> ParseChars(const std::string& tsv) {
  std::vector<CharName> chars;
  std::set<int> seen;
  for (const Line& line : tableLines(tsv)) {
    const auto& c = line.cells;
    if (c.size() != 2 && c.size() != 3) fail("chars.tsv", line.number, "expected code, name and an optional calculator name");
    const std::string& code = c[0];
    // The three-digit limit keeps std::stoi from overflowing, and refusing leading zeros leaves
    // one spelling per code: "65" and "0" pass, "065" does not.
    if (code.empty() || code.size() > 3 || code.find_first_not_of("0123456789") != std::string::npos ||
        (code.size() > 1 && code[0] == '0'))
      fail("chars.tsv", line.number, "\"" + code + "\" is not a character code");
    int value = std::stoi(code);
    // Must come before the cast below, which would turn 256 into 0 and test the wrong code.
    if (value > 255) fail("chars.tsv", line.number, code + " is beyond 255");
    if (!cp1252::isDefined(static_cast<std::uint8_t>(value)))
      fail("chars.tsv", line.number, code + " is not defined in Windows-1252");
    if (!seen.insert(value).second) fail("chars.tsv", line.number, code + " is listed twice");
    if (c[1].empty()) fail("chars.tsv", line.number, "the name is empty");
    chars.push_back(CharName{value, c[1], c.size() == 3 ? c[2] : std::string()});
  }
  return chars;
}

std::vector<Entry> LibraryEntries(const std::vector<Entry>& prompts, const std::vector<CharName>& chars) {
  std::vector<Entry> entries = prompts;
  // The pointers lead into prompts, not entries, so they survive the push_back calls below and
  // keep showing unresolved texts. A reference to another reference is therefore refused whatever
  // the row order.
  std::map<std::pair<std::string, std::string>, const Entry*> byName;
  for (const Entry& e : prompts) byName[{e.folder, e.file}] = &e;
  for (Entry& e : entries) {
    if (e.kind != Kind::Speech || e.text[0] != '@') continue;
    // In folder Main, "@a.mp3" looks up {Main, a.mp3}; a bare "@" looks up an empty name, which
    // ParsePrompts never lets through, and so fails.
    auto target = byName.find({e.folder, e.text.substr(1)});
    if (target == byName.end() || target->second->text[0] == '@' ||
        (target->second->kind != Kind::Speech && target->second->kind != Kind::Text))
      throw TableError("prompts.tsv: " + e.folder + "/" + e.file + " refers to " + e.text +
                       ", which is no text of the same folder");
    e.text = target->second->text;
  }
  for (const char* folder : {"Texto", "Calculadora"}) {
    bool calculator = std::string(folder) == "Calculadora";
    for (const CharName& c : chars) {
      std::string file = CharPromptName(static_cast<std::uint8_t>(c.code));
      // A prompt row with this name would give the library two entries for one path.
      if (byName.count({folder, file}))
        throw TableError(std::string("prompts.tsv: ") + folder + "/" + file + " belongs in chars.tsv");
      entries.push_back(Entry{folder, file, Kind::Speech,
                              calculator && !c.calculatorName.empty() ? c.calculatorName : c.name});
    }
  }
  return entries;
}

// Binary mode keeps the bytes as stored, so tableLines strips any '\r' itself. An empty file gives
// an empty string, not an error.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TableError("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// C++ does not fix which argument is evaluated first, so when both tables are bad either one's
// error may be reported.
std::vector<Entry> LoadLibrary(const std::string& tableFolder) {
  return LibraryEntries(ParsePrompts(ReadWholeFile(tableFolder + "/prompts.tsv")),
                        ParseChars(ReadWholeFile(tableFolder + "/chars.tsv")));
}

}  // namespace prompttable
