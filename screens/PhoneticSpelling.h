#pragma once
// The editor's phonetic spelling: a word said one letter at a time by a word
// that starts with it ("Alfa, Bravo, Carlos"), from the program's own
// Brazilian Portuguese table. Letters the table has no word for (accented
// letters, digits, signs) are said by their recording. It speaks nothing. No Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace phonetic {

// The table's word for a letter (UTF-8), upper or lower case, A to Z; nothing for any other character.
std::optional<std::string> WordFor(std::uint8_t letter);

// One thing to say in turn: table words joined by commas for the speech engine,
// or one character said by its recording. letters: the characters it stands for.
struct Part {
  bool recording = false;
  std::string text;     // the words in UTF-8, for the engine (recording: empty)
  std::string letters;  // the Windows-1252 characters it spells
  bool operator==(const Part&) const = default;
};

// The parts of a Windows-1252 word, in order; NUL, CR and LF are skipped, and a
// run of letters with words is one part.
std::vector<Part> Spelling(const std::string& word);

}  // namespace phonetic
