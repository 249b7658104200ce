/*
 * Turns Windows-1252 bytes into the strings that are read aloud one after another.
 * TextPieces::Next drives the main path: NextSentence finds a span from the stored offset, Pieces
 * cuts it to the byte limit, and the pieces are handed out singly. FirstWordsFirst is a separate
 * path that splits a text in two at most. Both paths ask the abbreviation table, through
 * WordBefore, whether a full stop really ends something. The rest are stateless byte tests and
 * caret lookups; TextPieces alone keeps state between calls.
 */
#include "ReadingText.h"

#include <algorithm>

#include "Pronunciation.h"

namespace readingtext {
namespace {

// Line breaks count as blanks, which lets NextSentence step over the break where the previous
// sentence stopped.
bool IsBlank(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0; }
bool IsBreak(std::uint8_t c) { return c == '\r' || c == '\n'; }
bool IsSentenceMark(std::uint8_t c) { return c == '.' || c == '!' || c == '?' || c == 0x85; }  // 0x85 is "…"
// Closing quotes and brackets that belong to the sentence they follow.
bool IsCloser(std::uint8_t c) { return c == '"' || c == '\'' || c == ')' || c == ']' || c == '}' || c == 0x94 || c == 0x92 || c == 0xBB; }
bool IsClauseMark(std::uint8_t c) { return c == ',' || c == ';' || c == ':'; }

// The cast matters where char is signed: 0xA0 or an accented letter would otherwise compare as
// negative and fail the range tests.
std::uint8_t At(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

}  // namespace

bool IsWordChar(std::uint8_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;  // accented letters, but not "×" and "÷"
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:  // ƒ Š Œ Ž š œ ž Ÿ
    case 0xAA: case 0xB5: case 0xBA:                                                        // ª µ º
      return true;
    default:
      return false;
  }
}

bool IsBlankUnit(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == 0xA0 || unit == 0x2028 ||
         unit == 0x2029;
}

bool EndsWord(std::uint8_t c) { return c == 13 || (c >= 32 && c != 127 && !IsWordChar(c)); }

std::size_t WordStart(std::string_view text, std::size_t caret) {
  if (caret > text.size()) caret = text.size();
  while (caret > 0 && IsWordChar(At(text, caret - 1))) --caret;
  return caret;
}

// An offset at or past the end gives true, so ReadingStart with the caret at the very end reads
// from 0.
bool OnlyBlanksFrom(std::string_view text, std::size_t offset) {
  for (std::size_t i = offset; i < text.size(); ++i)
    if (!IsBlank(At(text, i))) return false;
  return true;
}

std::size_t ReadingStart(std::string_view text, std::size_t caret) {
  return OnlyBlanksFrom(text, caret) ? 0 : WordStart(text, caret);
}

// In "Custa 3.50 hoje. Sim" the stop inside 3.50 is followed by a digit, so the scan goes on and
// the span is [0, 16). The end always lies beyond from, so repeated calls advance.
std::optional<Span> NextSentence(std::string_view text, std::size_t from) {
  std::size_t start = from;
  while (start < text.size() && IsBlank(At(text, start))) ++start;
  if (start >= text.size()) return std::nullopt;
  std::size_t i = start;
  while (i < text.size()) {
    const std::uint8_t c = At(text, i);
    // The break stays outside the span; the next call skips it as a leading blank.
    if (IsBreak(c)) break;
    ++i;
    // The full stop of an abbreviation ("Sr.", "Dra.") ends no sentence.
    if (c == '.' && pronunciation::IsAbbreviation(WordBefore(text, i - 1))) continue;
    if (IsSentenceMark(c)) {
      while (i < text.size() && (IsSentenceMark(At(text, i)) || IsCloser(At(text, i)))) ++i;
      if (i == text.size() || IsBlank(At(text, i))) break;
    }
  }
  return Span{start, i};
}

// With a limit of 8, "um, dois tres" gives "um,", "dois" and "tres": the comma wins over a later
// blank, then blanks decide.
std::vector<std::string> Pieces(std::string_view sentence, std::size_t maxBytes) {
  std::string flat(sentence);
  for (char& c : flat)
    if (IsBreak(static_cast<std::uint8_t>(c))) c = ' ';
  std::vector<std::string> pieces;
  auto add = [&](std::string_view piece) {
    const std::size_t first = piece.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    pieces.emplace_back(piece.substr(first, piece.find_last_not_of(" \t") + 1 - first));
  };
  std::string_view rest(flat);
  // A limit of zero would cut nothing off and the loop below would never end.
  if (maxBytes == 0) maxBytes = 1;
  while (rest.size() > maxBytes) {
    std::size_t cut = std::string_view::npos;
    for (std::size_t i = maxBytes; i > 0 && cut == std::string_view::npos; --i)
      if (IsClauseMark(At(rest, i - 1)) && (i == rest.size() || IsBlank(At(rest, i)))) cut = i;
    // The blank stays at the head of the remainder, where add trims it. Stopping before i reaches
    // 0 keeps a leading blank from giving an empty cut.
    for (std::size_t i = maxBytes; i > 0 && cut == std::string_view::npos; --i)
      if (IsBlank(At(rest, i))) cut = i;
    if (cut == std::string_view::npos) cut = maxBytes;
    add(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  add(rest);
  return pieces;
}

std::vector<std::string> FirstWordsFirst(std::string_view text, std::size_t firstBytes, std::size_t wholeBytes) {
  // The second test also keeps text[firstBytes] in range for the searches below.
  if (text.size() <= wholeBytes || firstBytes >= text.size()) return {std::string(text)};
  const auto blankAt = [&](std::size_t i) { return IsBlank(At(text, i)); };
  // After a mark, its own pause parts the pieces; between words, the cut sits where the
  // words on both sides read the same alone ("R$ 5", "Sr. Silva" are never parted).
  std::size_t cut = std::string_view::npos;
  // Stops at 2 because the character before the mark is read too. "Bom dia, Maria" with firstBytes
  // 10 and wholeBytes 12 is cut at 8, giving "Bom dia," and "Maria".
  for (std::size_t i = firstBytes; i > 1 && cut == std::string_view::npos; --i) {
    const std::uint8_t mark = At(text, i - 1);
    if (blankAt(i) && IsWordChar(At(text, i - 2)) && (IsClauseMark(mark) || IsSentenceMark(mark)) &&
        !(mark == '.' && pronunciation::IsAbbreviation(WordBefore(text, i - 1))))
      cut = i;
  }
  const auto nextNonBlank = [&](std::size_t i) {
    while (i < text.size() && blankAt(i)) ++i;
    return i;
  };
  for (std::size_t i = firstBytes; i > 0 && cut == std::string_view::npos; --i)
    if (blankAt(i) && IsWordChar(At(text, i - 1)) && nextNonBlank(i) < text.size() &&
        IsWordChar(At(text, nextNonBlank(i))))
      cut = i;
  if (cut == std::string_view::npos) return {std::string(text)};
  const std::size_t restFrom = nextNonBlank(cut);
  // Only blanks follow the mark, so there is no second piece to make.
  if (restFrom == text.size()) return {std::string(text)};
  return {std::string(text.substr(0, cut)), std::string(text.substr(restFrom))};
}

std::optional<std::string> TextPieces::Next() {
  while (sentence_.empty()) {
    const auto sentence = NextSentence(text_, next_);
    if (!sentence) return std::nullopt;
    // Stored before cutting, so the next search resumes after this sentence.
    next_ = sentence->end;
    sentence_ = Pieces(text_.substr(sentence->start, sentence->end - sentence->start), maxBytes_);
    // Reversed so that the next piece in reading order can be taken cheaply from the back.
    std::reverse(sentence_.begin(), sentence_.end());
  }
  std::string piece = std::move(sentence_.back());
  sentence_.pop_back();
  return piece;
}

std::string WordBefore(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t start = offset;
  while (start > 0 && IsWordChar(At(text, start - 1))) --start;
  return std::string(text.substr(start, offset - start));
}

}  // namespace readingtext
