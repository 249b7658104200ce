/*
 * Splits a word into parts to be said: letters in a row share one part holding their comma-joined
 * words, and any other byte kept gets a recording part of its own.
 */
#include "PhoneticSpelling.h"

#include <array>

namespace phonetic {

namespace {
// One word a letter, each starting with its letter's sound as Brazilians say it.
const std::array<const char*, 26> kWords{
    "Alfa",  "Bravo", "Carlos", "Delta",  "Eco",    "Faca", "Gato",   "Hotel",  "Ilha",
    "Jacaré", "Kilo", "Lua",    "Maria",  "Navio",  "Ovo",  "Pato",   "Queijo", "Rato",
    "Sapo",  "Tatu",  "Uva",    "Vaca",   "Wilson", "Xícara", "Yara", "Zebra"};
}  // namespace

std::optional<std::string> WordFor(std::uint8_t letter) {
  // Only ASCII letters are folded, so an accented byte finds no word and ends up as a recording.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<std::uint8_t>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return std::string(kWords[static_cast<std::size_t>(letter - 'A')]);
}

std::vector<Part> Spelling(const std::string& word) {
  std::vector<Part> parts;
  for (char byte : word) {
    const auto c = static_cast<std::uint8_t>(byte);
    if (c == 0 || c == 13 || c == 10) continue;
    const auto name = WordFor(c);
    if (!name) {
      parts.push_back({true, "", std::string(1, byte)});
      continue;
    }
    // A run goes on only while the last part holds words: "ab1c" gives "Alfa, Bravo", then "1"
    // alone, then "Carlos".
    if (parts.empty() || parts.back().recording) parts.push_back({false, "", ""});
    Part& words = parts.back();
    if (!words.text.empty()) words.text += ", ";
    words.text += *name;
    words.letters += byte;
  }
  return parts;
}

}  // namespace phonetic
