#pragma once
// How the common Brazilian written forms are said, before a text goes to the
// speech engine, which would spell them out or read them as digit groups:
// titles (Sr., Sra., Dr., Dra., Prof.), "nº", hours (8h, 8h30), dates
// (21/12/2026), ordinals (1º, 2ª) and amounts in reais (R$ 10,50). A small table
// of the program's own; everything else is left as it stands. Texts are
// Windows-1252 bytes. It speaks nothing. No Qt.
#include <string>
#include <string_view>

namespace pronunciation {

// The text with each form of the table written out in words.
std::string Expand(std::string_view text);

// True when word followed by "." is one of the table's abbreviations ("Sr",
// "Dra", "Prof"...): that full stop ends no sentence.
bool IsAbbreviation(std::string_view word);

}  // namespace pronunciation
