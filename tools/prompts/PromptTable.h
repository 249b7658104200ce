#pragma once
// Reads the prompt library's two tables (prompts.tsv, chars.tsv) into the list of
// files the library holds, and checks them; it makes no sound and runs nothing.
#include <stdexcept>
#include <string>
#include <vector>

namespace prompttable {

// A table that cannot be used; the message names the table's line.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The five folders under Audio/Comandos, in the order the screens are made.
const std::vector<std::string>& Folders();

enum class Kind {
  Speech,      // text spoken by the synthesizer
  Text,        // a text file, written in Windows-1252
  ErrorSound,  // the short error sound
  Silence,     // half a second of silence
};

// One file of the library. Texts are UTF-8; lines are separated by '\n'.
struct Entry {
  std::string folder;
  std::string file;
  Kind kind = Kind::Speech;
  std::string text;
};

// One row of the character table: the spoken name of a Windows-1252 code, and
// the calculator's own name for it when that differs (empty otherwise).
struct CharName {
  int code = 0;
  std::string name;
  std::string calculatorName;
};

// prompts.tsv: rows "folder<TAB>file<TAB>text"; a line "<TAB><TAB>more" continues
// the text above on a new line; '#' starts a comment line. A text "!erro" or
// "!silencio" asks for that sound, "@file" speaks the text of that row of the
// same folder; a ".txt" file is written as text.
std::vector<Entry> ParsePrompts(const std::string& tsv);

// chars.tsv: rows "code<TAB>name" or "code<TAB>name<TAB>calculator name".
// Each code must be one Windows-1252 defines, and appear once.
std::vector<CharName> ParseChars(const std::string& tsv);

// Every file of the library: the prompt rows with "@" texts resolved, then one
// recording per character in the editor's and the calculator's folders.
std::vector<Entry> LibraryEntries(const std::vector<Entry>& prompts, const std::vector<CharName>& chars);

// Both tables read from a folder, as LibraryEntries gives them.
std::vector<Entry> LoadLibrary(const std::string& tableFolder);

// The file's whole content; throws TableError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace prompttable
