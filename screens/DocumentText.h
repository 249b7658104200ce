#pragma once
// The editor's documents as plain text: decoding a file's bytes into the
// field's text, encoding it back, naming a new document from its first words,
// the words the document list says, and the form of the file that keeps the
// editor's text between runs. No Qt and no file access here.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace documenttext {

// A file's text in the field's form: "\n" line breaks, only characters
// Windows-1252 defines; replaced tells that some other character became "?".
struct Decoded {
  std::u16string text;
  bool replaced = false;
};

// UTF-8 (with or without its byte order mark) when the bytes are valid UTF-8,
// else Windows-1252. CR LF, CR, LF, U+0085, U+2028 and U+2029 become "\n"; a
// character Windows-1252 lacks (or one of the five codes it leaves undefined)
// becomes "?".
Decoded Decode(std::string_view bytes);

// True when the bytes are valid UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view bytes);

// The field's text (UTF-16, "\n" breaks) as UTF-8, each line break written as lineBreak.
std::string ToUtf8(const std::u16string& text, std::string_view lineBreak = "\n");

// A letter or digit of Windows-1252, accented letters included.
bool IsLetterOrDigit(char16_t c);

// A new document's name, without ".txt": its first five words (runs of letters
// and digits), then the date as "2026-12-21". With no word, "Texto" stands for
// them. Kept short enough for any file system.
std::u16string NameFromText(const std::u16string& text, int year, int month, int day);

// The file name of the n-th document of that name: "Querida Maria 2026-12-21.txt",
// then "... (2).txt", "... (3).txt".
std::u16string NumberedFileName(const std::u16string& name, int n);

// The name a document is said and listed by: its file name without ".txt".
std::u16string ShownName(const std::u16string& fileName);

// A document's name and its place in the list, as said: "Querida Maria, 3 de 12" (place counts from 1).
std::u16string NameAndPlace(const std::u16string& name, std::size_t place, std::size_t count);

// The index of the next name after current (wrapping round) whose first
// character is letter, capitals and accents aside (current itself when only it
// does); nothing when no name starts with it.
std::optional<std::size_t> NextStartingWith(const std::vector<std::u16string>& names, std::size_t current, char16_t letter);

// The editor's text as kept between runs: the text, the caret (a position in
// the text), the document it came from (a file name, empty for a new text) and
// whether it has changes not saved to that document.
struct Kept {
  std::u16string text;
  std::size_t caret = 0;
  std::u16string document;
  bool modified = false;

  bool operator==(const Kept&) const = default;
};

// The kept file: a first line naming the format, "cursor", "documento",
// "alterado" and "tamanho" (the text's length in bytes) lines, an empty line,
// then the text in UTF-8. A document name holding a line break is not kept.
std::string FormatKept(const Kept& kept);
// Nothing when the bytes are not such a file (cut, grown, damaged or another file's);
// a caret past the text's end is put at its end.
std::optional<Kept> ParseKept(std::string_view bytes);

}  // namespace documenttext
