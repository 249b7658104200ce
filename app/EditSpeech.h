#pragma once
// What a key pressed in a text field says, so that editing can be followed by
// ear: the character the caret arrives at, the line, the word, what was deleted,
// what entered or left the selection, an undo, Caps Lock. It is given the field's
// state before and after the key and the key itself, and returns recordings and
// texts for the speech engine; it plays nothing and knows no field. No Qt.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "WindowsKeys.h"

namespace editspeech {

// The recordings of this unit, in each talking field's prompt folder.
inline constexpr const char* kEndOfText = "Fim do texto.mp3";
inline constexpr const char* kStartOfText = "Inicio do texto.mp3";
inline constexpr const char* kBlank = "Em branco.mp3";
inline constexpr const char* kSelected = "Selecionado.mp3";
inline constexpr const char* kUnselected = "Desmarcado.mp3";
inline constexpr const char* kSelectionDeleted = "Selecao apagada.mp3";
inline constexpr const char* kUndone = "Desfeito.mp3";
inline constexpr const char* kNothingToUndo = "Nada a desfazer.mp3";
inline constexpr const char* kCapsLockOn = "Maiusculas ligadas.mp3";
inline constexpr const char* kCapsLockOff = "Maiusculas desligadas.mp3";

// A piece of selection longer than this is said up to here, then "e mais N caracteres".
inline constexpr std::size_t kLongestSaid = 200;
// A word longer than this is said up to here.
inline constexpr std::size_t kLongestWord = 100;

// The caps-lock virtual-key code.
inline constexpr std::uint16_t kVkCapital = 0x14;

// How a field echoes a character: the editor upper-cases, the calculator keeps it as typed.
enum class Echo { UpperCased, AsTyped };

// A part of the text, [start, end) in character positions.
struct Span {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const Span&) const = default;
};

// A field as this unit sees it. Positions count characters of the text as typed, a line
// break one ("\n"); soft breaks of a long paragraph are no part of it. The text is not
// handed over whole: read gives the Windows-1252 characters between two positions.
struct FieldState {
  std::size_t length = 0;
  std::size_t caret = 0;
  std::size_t anchor = 0;  // the selection's other end; the caret when nothing is selected
  Span line;               // the line the caret is on, as shown (wrapped), without its line break
  bool multiLine = false;
  bool canUndo = false;
  std::uint64_t revision = 0;  // changes whenever the text does
  std::function<std::string(std::size_t from, std::size_t to)> read;

  std::size_t SelStart() const { return caret < anchor ? caret : anchor; }
  std::size_t SelEnd() const { return caret < anchor ? anchor : caret; }
  std::size_t SelLength() const { return SelEnd() - SelStart(); }
};

// The state before a key, kept for after the field has acted: only the characters this
// unit reads of it (the one either side of the selection's start) are copied.
FieldState Kept(const FieldState& before);

// A key: the stroke, the Windows-1252 character it typed into the field (if it typed
// one; a dead key's letter comes with the key after it), and for Caps Lock its state
// after the press.
struct Key {
  winkeys::KeyStroke stroke;
  std::optional<std::uint8_t> typed;
  bool capsLockOn = false;
};

// One thing said: a recording of the field's folder, or a Windows-1252 text for the speech engine.
struct Said {
  enum class Kind { Recording, Text };
  Kind kind = Kind::Recording;
  std::string what;
  bool raisedPitch = false;  // a capital letter's recording, played higher
  bool operator==(const Said&) const = default;
};

// True for a capital letter of Windows-1252 (A-Z, the accented capitals, Š, Œ, Ž, Ÿ).
bool IsCapital(std::uint8_t c);

// What a typed character says at once, before the handler and the field act on it:
// its echo; for Backspace the character it deletes. Nothing for keys that speak after.
std::vector<Said> SaidAtOnce(const FieldState& before, const Key& key, Echo echo);
// What a key says once the field has acted on it: after SaidAtOnce's items (the
// selection a typed character replaced), or on its own (moves, Delete, undo, Caps Lock).
std::vector<Said> SaidAfter(const FieldState& before, const FieldState& after, const Key& key, Echo echo);
// Both, in turn: everything the key says.
std::vector<Said> SaidFor(const FieldState& before, const FieldState& after, const Key& key, Echo echo);

}  // namespace editspeech
