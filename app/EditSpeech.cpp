#include "EditSpeech.h"

#include <algorithm>
#include <memory>

#include "CharPrompts.h"

namespace editspeech {

using namespace winkeys;

namespace {

Said Recording(std::string name, bool raised = false) { return {Said::Kind::Recording, std::move(name), raised}; }
Said Text(std::string text) { return {Said::Kind::Text, std::move(text), false}; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || static_cast<unsigned char>(c) == 0xA0; }

bool OnlyBlanks(const std::string& text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// A character by its recording, cased by the field's rule; a capital is played higher.
Said Character(std::uint8_t c, Echo echo) {
  return Recording(CharPromptName(echo == Echo::UpperCased ? UpperCaseChar(c) : c), IsCapital(c));
}

// The character at a position: a line break is Enter's recording, the end of the text says so.
Said CharacterAt(const FieldState& state, std::size_t position, Echo echo) {
  if (position >= state.length) return Recording(kEndOfText);
  const std::string c = state.read(position, position + 1);
  if (c.empty()) return Recording(kEndOfText);
  if (c[0] == '\n') return Recording(CharPromptName(13));
  return Character(static_cast<std::uint8_t>(c[0]), echo);
}

// The word at the caret: the characters up to the next blank, a single one by its recording.
Said WordAt(const FieldState& state, Echo echo) {
  const std::size_t caret = state.caret;
  if (caret >= state.length) return Recording(kEndOfText);
  const std::string ahead = state.read(caret, std::min(state.length, caret + kLongestWord));
  const auto end = std::find_if(ahead.begin(), ahead.end(), IsBlank);
  if (end - ahead.begin() <= 1) return CharacterAt(state, caret, echo);
  return Text(std::string(ahead.begin(), end));
}

// A part of the text said by the speech engine: the first kLongestSaid characters, then how many more.
void SayText(const FieldState& state, Span part, std::vector<Said>& said) {
  const std::size_t length = part.end - part.start;
  std::string text = state.read(part.start, part.start + std::min(length, kLongestSaid));
  std::replace(text.begin(), text.end(), '\n', ' ');
  said.push_back(OnlyBlanks(text) ? Recording(kBlank) : Text(text));
  if (length > kLongestSaid) {
    const std::size_t more = length - kLongestSaid;
    said.push_back(Text("e mais " + std::to_string(more) + (more == 1 ? " caractere" : " caracteres")));
  }
}

// The line the caret is on, as shown.
void SayLine(const FieldState& state, std::vector<Said>& said) { SayText(state, state.line, said); }

// A part of the text that entered or left the selection: one character by its recording, more as a text.
void SayPiece(const FieldState& state, Span piece, Echo echo, std::vector<Said>& said) {
  if (piece.end - piece.start == 1) return said.push_back(CharacterAt(state, piece.start, echo));
  SayText(state, piece, said);
}

// The parts of a that are not in b: none, one or two.
std::vector<Span> Without(Span a, Span b) {
  if (a.start == a.end) return {};
  if (b.start == b.end || b.end <= a.start || b.start >= a.end) return {a};
  std::vector<Span> parts;
  if (a.start < b.start) parts.push_back({a.start, b.start});
  if (b.end < a.end) parts.push_back({b.end, a.end});
  return parts;
}

bool IsMove(std::uint16_t vk) {
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      return true;
    default:
      return false;
  }
}

bool IsBackward(std::uint16_t vk) { return vk == VK_LEFT || vk == VK_UP || vk == VK_HOME || vk == VK_PRIOR; }
bool IsVertical(std::uint16_t vk) { return vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT; }

Said Boundary(std::uint16_t vk) { return Recording(IsBackward(vk) ? kStartOfText : kEndOfText); }

std::vector<Said> Undo(const FieldState& before, const FieldState& after) {
  if (!before.canUndo) return {Recording(kNothingToUndo)};
  std::vector<Said> said{Recording(kUndone)};
  SayLine(after, said);
  return said;
}

// Shift with a move: what left the selection, then what entered it.
std::vector<Said> SelectionChange(const FieldState& before, const FieldState& after, std::uint16_t vk, Echo echo) {
  const Span was{before.SelStart(), before.SelEnd()};
  const Span now{after.SelStart(), after.SelEnd()};
  std::vector<Said> said;
  for (const Span piece : Without(was, now)) SayPiece(after, piece, echo, said);
  if (!said.empty()) said.push_back(Recording(kUnselected));
  const std::size_t removed = said.size();
  for (const Span piece : Without(now, was)) SayPiece(after, piece, echo, said);
  if (said.size() > removed) said.push_back(Recording(kSelected));
  if (!said.empty()) return said;
  // Nothing changed: the move could go no further.
  if (IsVertical(vk) || (IsBackward(vk) && after.caret == 0) || (!IsBackward(vk) && after.caret == after.length))
    return {Boundary(vk)};
  return {};
}

std::vector<Said> Move(const FieldState& before, const FieldState& after, const KeyStroke& stroke, Echo echo) {
  const std::uint16_t vk = stroke.vk;
  if (stroke.shift) return SelectionChange(before, after, vk, echo);
  std::vector<Said> said;
  if (stroke.ctrl && (vk == VK_HOME || vk == VK_END)) {
    said.push_back(Boundary(vk));
    SayLine(after, said);
    return said;
  }
  if (IsVertical(vk)) {
    if (after.line == before.line) return {Boundary(vk)};
    SayLine(after, said);
    return said;
  }
  const bool stayed = after.caret == before.caret && before.SelLength() == 0;
  if (stayed && IsBackward(vk) && after.caret == 0) return {Recording(kStartOfText)};
  if (stroke.ctrl) return {WordAt(after, echo)};
  return {CharacterAt(after, after.caret, echo)};
}

bool ReplacedSelection(const FieldState& before, const FieldState& after) {
  return before.SelLength() > 1 && after.revision != before.revision;
}

}  // namespace

bool IsCapital(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9F;
}

FieldState Kept(const FieldState& before) {
  FieldState kept = before;
  const std::size_t from = before.SelStart() > 0 ? before.SelStart() - 1 : 0;
  const std::size_t to = std::min(before.length, before.SelStart() + 1);
  auto text = std::make_shared<const std::string>(before.read ? before.read(from, to) : std::string());
  kept.read = [text, from](std::size_t a, std::size_t b) {
    a = std::clamp(a, from, from + text->size());
    b = std::clamp(b, a, from + text->size());
    return text->substr(a - from, b - a);
  };
  return kept;
}

std::vector<Said> SaidAtOnce(const FieldState& before, const Key& key, Echo echo) {
  if (!key.typed) return {};
  const std::uint8_t c = *key.typed;
  switch (c) {
    case 8:  // Backspace says what it deletes
      if (before.SelLength() > 1) return {Character(8, echo)};
      if (before.SelLength() == 1) return {CharacterAt(before, before.SelStart(), echo)};
      if (before.caret == 0) return {Recording(kStartOfText)};
      return {CharacterAt(before, before.caret - 1, echo)};
    case 26:  // undo speaks once it is done
      return {};
    case 13:
      if (!before.multiLine) return {};  // a single-line field leaves Enter to its screen
      return {Character(c, echo)};
    default:
      return {Character(c, echo)};
  }
}

std::vector<Said> SaidAfter(const FieldState& before, const FieldState& after, const Key& key, Echo echo) {
  const KeyStroke& stroke = key.stroke;
  if (key.typed) {
    if (*key.typed == 26) return Undo(before, after);
    if (ReplacedSelection(before, after)) return {Recording(kSelectionDeleted)};
    return {};
  }
  if (stroke.vk == kVkCapital) return {Recording(key.capsLockOn ? kCapsLockOn : kCapsLockOff)};
  if (stroke.alt) {
    if (stroke.vk == VK_BACK && !stroke.ctrl && !stroke.shift) return Undo(before, after);
    return {};
  }
  if (IsMove(stroke.vk)) return Move(before, after, stroke, echo);
  std::vector<Said> said;
  if (stroke.vk == VK_DELETE) said.push_back(CharacterAt(after, after.caret, echo));
  if ((stroke.vk == VK_DELETE || (stroke.vk == VK_INSERT && stroke.shift)) && ReplacedSelection(before, after))
    said.push_back(Recording(kSelectionDeleted));
  return said;
}

std::vector<Said> SaidFor(const FieldState& before, const FieldState& after, const Key& key, Echo echo) {
  std::vector<Said> said = SaidAtOnce(before, key, echo);
  for (Said& next : SaidAfter(before, after, key, echo)) said.push_back(std::move(next));
  return said;
}

}  // namespace editspeech
