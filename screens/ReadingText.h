#pragma once
// How a text is cut up to be read aloud: into sentences from a reading position,
// into pieces short enough to synthesise at once, and the word a typed character
// has just ended. Texts are Windows-1252 bytes with CR LF breaks; offsets count
// bytes. It speaks nothing. No Qt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace readingtext {

// A part of a text, [start, end) in byte offsets.
struct Span {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const Span&) const = default;
};

// A blank as the field holds it (a UTF-16 unit): space, tab, a line break, no-break space.
bool IsBlankUnit(char16_t unit);

// Letters (accented ones included) and digits make words; everything else parts them.
bool IsWordChar(std::uint8_t c);
// A typed character that ends the word before it: Enter (13) or a printable character
// that is not part of a word (space, punctuation). Backspace and other controls are not.
bool EndsWord(std::uint8_t c);

// The start of the word the caret stands in or just after, or the caret itself.
std::size_t WordStart(std::string_view text, std::size_t caret);
// True when nothing but blanks (spaces, tabs, line breaks) stands from offset on.
bool OnlyBlanksFrom(std::string_view text, std::size_t offset);
// Where a reading from the caret begins: WordStart, or 0, the whole text, when
// nothing but blanks follows the caret.
std::size_t ReadingStart(std::string_view text, std::size_t caret);

// The first sentence that starts at or after from: it starts at its first non-blank
// character and ends after its closing marks ("." "!" "?" "…" and any quotes or
// brackets after them) when a blank or the end follows, or at a line break. Nothing
// when only blanks are left.
std::optional<Span> NextSentence(std::string_view text, std::size_t from);

// A sentence cut into pieces of at most maxBytes bytes, at the last clause mark
// ("," ";" ":") or else the last blank before the limit; a word longer than the
// limit is cut where it reaches it. Line breaks become spaces; blank pieces are left out.
std::vector<std::string> Pieces(std::string_view sentence, std::size_t maxBytes);

// A text said at once, cut so that its first words are heard while the rest is
// synthesised: a text of up to wholeBytes stays whole; a longer one becomes a first
// piece of at most firstBytes, ending after a clause or sentence mark or else between
// two words, and the rest. A text with no such place in its first bytes stays whole.
std::vector<std::string> FirstWordsFirst(std::string_view text, std::size_t firstBytes, std::size_t wholeBytes);

// A text's pieces to read aloud in turn, sentence by sentence, each cut by
// Pieces: made one at a time as they are asked for, so a long text costs no
// more than its current sentence. The text must outlive it.
class TextPieces {
 public:
  TextPieces(std::string_view text, std::size_t maxBytes) : text_(text), maxBytes_(maxBytes) {}
  // The next piece, or nothing once the text is all read.
  std::optional<std::string> Next();

 private:
  std::string_view text_;
  std::size_t maxBytes_;
  std::size_t next_ = 0;                // where the next sentence is looked for
  std::vector<std::string> sentence_;  // the rest of the current sentence, last first
};

// The word just before offset (the run of word characters that ends there), or "".
std::string WordBefore(std::string_view text, std::size_t offset);

}  // namespace readingtext
